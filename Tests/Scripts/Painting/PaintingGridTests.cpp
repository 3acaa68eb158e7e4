#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Scripts/Painting/PaintingUI.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Tests/Scripts/Painting/PaintingFixture.h"

namespace {

using engine::GameObject;

TEST(PaintingGridCells, ThePapersCentreIsCellThreeFourAndTheEdgesBound) {
    EXPECT_EQ(PaintingUI::GridPoint({0, 0}, {746, 582}), glm::vec2(0.5f, 0.5f));
    struct Case {
        glm::vec2 g;
        const char* cell;
    };
    for (Case c : {Case{{0.5f, 0.5f}, "3,4"}, Case{{0.0f, 0.0f}, "0,0"}, Case{{0.999f, 0.999f}, "5,7"},
                   Case{{0.2f, 0.9f}, "5,1"}, Case{{-0.01f, 0.5f}, ""}, Case{{0.5f, 1.0f}, ""}}) {
        SCOPED_TRACE(c.cell);
        auto cell = PaintingUI::CellAt(c.g);
        EXPECT_EQ(cell ? cell->Text() : std::string(), c.cell);
    }
    EXPECT_EQ(PaintingUI::CellCentre(0, 0), glm::vec3(-3.5f, -2.5f, 0));
}

class GridTest : public painting_tests::PaintingFixture {
protected:
    GridTest() : PaintingFixture(1280, 720) {}

    PaintingUI* OpenWindow(const char* key) {
        PlayerController::AddToInventory(key, 1);
        PaintingUI::Open(key, [this] { ++closes; });
        Frames(4);
        GameObject* window = GameObject::Find("PaintingGrid");
        return window ? window->GetComponent<PaintingUI>() : nullptr;
    }
    // The screen point of a cell's centre on the paper.
    glm::vec2 ScreenOf(PaintingUI& window, int column, int row) {
        engine::UiRect rect = engine::RectTransformUtility::ScreenRect(*window.PaperContainer);
        glm::vec2 size = window.PaperContainer->Size();
        glm::vec2 scale = rect.Size() / size;
        glm::vec2 g((column + 0.5f) / PaintingUI::Columns, (row + 0.5f) / PaintingUI::Rows);
        return rect.Center() + (g - 0.5f) * (size - glm::vec2(50, 60)) * scale;
    }
    // Picks up the selected piece, moves to the cell and drops it.
    void Drop(PaintingUI& window, int column, int row) {
        window.OnPointerUp();
        Frames(1);
        window.SetCursorPosition(ScreenOf(window, column, row));
        Frames(2);
        window.OnPointerUp();
        Frames(1);
    }
    int closes = 0;
};

// An invalid cell is refused at once; a cell neither invalid nor correct is
// taken and only sent back at the check, after which the list holds exactly
// the pieces to place again; Escape while dragging keeps the window.
TEST_F(GridTest, DropsFollowTheRulesAndTheCheckSendsWrongPiecesBack) {
    PaintingUI* window = OpenWindow("lakeSunsetPainting");
    ASSERT_TRUE(window);
    Frames(3);
    EXPECT_EQ(window->NumReferences(), 4);
    ASSERT_EQ(window->ListedCount(), 4u);

    window->SetCursorPosition(ScreenOf(*window, 4, 3));
    window->OnPointerUp();
    Frames(2);
    EXPECT_TRUE(window->Dragging());
    EXPECT_EQ(window->SelectedGridCell(), "3,4");
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(window->Dragging());
    EXPECT_TRUE(GameObject::Find("PaintingGrid")) << "Escape while dragging keeps the window";

    Drop(*window, 0, 5);  // water may not go to 5,0
    EXPECT_EQ(window->PlacedCount(), 0u);
    EXPECT_EQ(window->ListedCount(), 4u);
    Drop(*window, 2, 2);  // neither invalid nor right: taken for now
    EXPECT_EQ(window->PlacedCount(), 1u);
    Frames(1);
    EXPECT_EQ(window->ListedCount(), 3u);
    Drop(*window, 1, 2);  // reeds, right
    Drop(*window, 5, 4);  // sun, right
    Drop(*window, 6, 1);  // boat, right: the check runs
    EXPECT_EQ(window->PlacedCount(), 3u) << "the water on 2,2 goes back";
    EXPECT_FALSE(window->PaintingCompleted());
    Seconds(1.2);
    EXPECT_EQ(window->ListedCount(), 1u) << "only the piece to place again is listed";
    Drop(*window, 3, 1);
    EXPECT_TRUE(window->PaintingCompleted());

    // Completion marks nothing until the picture is written.
    auto painting = ItemRecords::ItemOf(engine::InventorySystem::Instance(), "lakeSunsetPainting");
    EXPECT_FALSE(painting->GetBool("Completed").value_or(false));
    Tap("<Keyboard>/escape");
    Tap("<Keyboard>/escape");
    Seconds(0.2);
    EXPECT_EQ(store->writes, 1) << "one save however often Escape is pressed";
    EXPECT_TRUE(painting->GetBool("Completed").value_or(false));
    EXPECT_EQ(Count("finishedPainting"), 1u);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(GameObject::Find("PaintingGrid"));
    std::optional<engine::Image> image = SavedImage("lakeSunsetPainting");
    ASSERT_TRUE(image);
    EXPECT_LE(image->Width(), 1280) << "the zoomed capture keeps to the screen";
    EXPECT_LE(image->Height(), 720);
    Seconds(0.5);
    EXPECT_TRUE(WorldHandlerSubscribed());
}

TEST_F(GridTest, APaintingWithTwoReferencesChecksAfterTheSecondDrop) {
    PaintingUI* window = OpenWindow("quendorKingPainting");
    ASSERT_TRUE(window);
    Frames(3);
    EXPECT_EQ(window->NumReferences(), 2);
    Drop(*window, 3, 3);
    Drop(*window, 4, 4);
    EXPECT_TRUE(window->PaintingCompleted());
}

}  // namespace
