#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Painting/PaintingReveal.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/shell/PlayerController.h"
#include "Tests/Scripts/Painting/PaintingFixture.h"

namespace {

using engine::GameObject;
using painting_tests::PaintingFixture;

struct Rgb {
    int r, g, b;
};
constexpr Rgb Red{220, 40, 40}, Yellow{240, 200, 30}, Background{236, 222, 190}, Blue{40, 80, 220};

bool Near(const engine::Image& image, double fx, double fy, Rgb colour) {
    auto pixel = image.GetPixel(static_cast<int>(fx * image.Width()), static_cast<int>(fy * image.Height()));
    return std::abs(pixel.r - colour.r) <= 3 && std::abs(pixel.g - colour.g) <= 3 && std::abs(pixel.b - colour.b) <= 3;
}

class RevealTest : public PaintingFixture {
protected:
    using PaintingFixture::PaintingFixture;

    PaintingReveal* OpenReveal(const std::string& key) {
        PlayerController::AddToInventory(key, 1);
        PaintingReveal::Open(key);
        Frames(3);
        GameObject* window = GameObject::Find("PaintingUI");
        return window ? window->GetComponent<PaintingReveal>() : nullptr;
    }
    // Steps until `seconds` after the sketch started.
    void Until(PaintingReveal* reveal, float seconds) {
        for (int i = 0; i < 2000 && reveal->SinceSketch() < seconds; ++i) Frames(1);
    }
    void Escape() { Tap("<Keyboard>/escape"); }
    bool Completed(const std::string& key) {
        auto item = ItemRecords::ItemOf(engine::InventorySystem::Instance(), key);
        return item && item->GetBool("Completed").value_or(false);
    }
};

// When Escape counts and when the picture may be taken, for paintings of two
// (sketch and background only), five and seven children.
TEST(RevealTimeline, EscapeCountsAtSevenSecondsAndTheCaptureWaitsForTheLastElement) {
    struct Case {
        int children;
        float captureFrom;
    };
    for (Case c : {Case{2, 7.0f}, Case{5, 7.0f}, Case{7, 8.5f}}) {
        SCOPED_TRACE(c.children);
        EXPECT_FLOAT_EQ(PaintingReveal::CaptureFrom(c.children), c.captureFrom);
    }
    EXPECT_FLOAT_EQ(PaintingReveal::ElementStart(2), 4.0f);
    EXPECT_FLOAT_EQ(PaintingReveal::ElementStart(5), 7.0f);
}

// The seven-child painting: each element starts at its time, Escape at
// T + 7.1 is taken, but the file is written only after the last element
// (index 6, the red centre) has faded in, and it shows in the picture.
// Both records come with the file, once, however often Escape is pressed.
TEST_F(RevealTest, ElementsAppearInTurnAndTheSavedPictureHasTheLastOne) {
    PaintingReveal* reveal = OpenReveal("lakeSunsetPainting");
    ASSERT_TRUE(reveal);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 1);
    Until(reveal, 0.1f);
    GameObject* painting = GameObject::Find("lakeSunsetPainting");
    ASSERT_TRUE(painting);
    ASSERT_EQ(painting->GetTransform().ChildCount(), 7);
    engine::Transform* first = painting->GetTransform().GetChild(2);
    engine::Transform* last = painting->GetTransform().GetChild(6);
    Until(reveal, 3.9f);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(first->LocalScale().x, 0.0f) << "index 2 waits one second after the element step";
    Until(reveal, 4.6f);
    EXPECT_NEAR(first->GetGameObject().GetComponent<engine::SpriteRenderer>()->Alpha(), 1.0f, 0.01f);
    Escape();
    EXPECT_FALSE(reveal->PaintingCompleted()) << "Escape before T + 7 is ignored";
    Until(reveal, 7.1f);
    EXPECT_FLOAT_EQ(last->LocalScale().x, 0.0f);
    Escape();
    Escape();
    EXPECT_TRUE(reveal->Saving());
    EXPECT_EQ(store->writes, 0) << "the capture waits for the last element's fade";
    Until(reveal, 8.4f);
    EXPECT_EQ(store->writes, 0);
    Seconds(0.3);
    EXPECT_EQ(store->writes, 1) << "a second Escape starts no second save";
    EXPECT_FALSE(GameObject::Find("PaintingUI"));
    EXPECT_TRUE(Completed("lakeSunsetPainting"));
    EXPECT_EQ(Count("finishedPainting"), 1u);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    Seconds(0.5);
    EXPECT_TRUE(WorldHandlerSubscribed()) << "the world has its input again";
    std::optional<engine::Image> image = SavedImage("lakeSunsetPainting");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Near(*image, 0.5, 0.5, Red)) << "the late centre element is in the picture";
    EXPECT_TRUE(Near(*image, 0.2, 0.7, Blue)) << "upright: the low blue element is low";
}

// The picture is the framed area in screen pixels: two screen sizes and two
// frame sizes, with the elements' colours where they stand, rows upright.
class RevealPictureTest : public RevealTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    RevealPictureTest() : RevealTest(GetParam().first, GetParam().second) {}
};

TEST_P(RevealPictureTest, ThePngIsTheMasksScreenRectangleWithTheColoursInPlace) {
    for (float frameWorldSize : {4.0f, 2.0f}) {
        SCOPED_TRACE(frameWorldSize);
        std::remove(PaintingPath("quendorKingPainting").c_str());
        engine::InventorySystem::Instance().InitializeEmpty(GameCatalog::Load());
        PaintingReveal* reveal = OpenReveal("quendorKingPainting");
        ASSERT_TRUE(reveal);
        GameObject* mask = GameObject::Find("Mask");
        ASSERT_TRUE(mask);
        // The frame and the painting shrink together.
        float factor = frameWorldSize / 4.0f;
        mask->GetTransform().Parent()->SetLocalScale({factor, factor, 1});
        Until(reveal, 7.05f);
        Escape();
        Seconds(0.2);
        std::optional<engine::Image> image = SavedImage("quendorKingPainting");
        ASSERT_TRUE(image);
        // A frame of s world units at distance 10 under a 60° view.
        double expected = frameWorldSize * GetParam().second / (2 * 10 * std::tan(30.0 * 3.14159265358979 / 180));
        EXPECT_NEAR(image->Width(), expected, 1.0);
        EXPECT_NEAR(image->Height(), expected, 1.0);
        EXPECT_TRUE(Near(*image, 0.2, 0.35, Red)) << "red stands up and left";
        EXPECT_TRUE(Near(*image, 0.8, 0.35, Yellow)) << "yellow up and right";
        EXPECT_TRUE(Near(*image, 0.5, 0.85, Background));
    }
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, RevealPictureTest,
                         testing::Values(std::pair<int, int>{640, 360}, std::pair<int, int>{1280, 720}));

// A failed write leaves the earlier picture byte for byte, shows the popup
// and marks nothing; the window stays, and Escape tries again.
TEST_F(RevealTest, AFailedWriteKeepsTheEarlierPictureMarksNothingAndEscapeRetries) {
    std::filesystem::create_directories(test.data.Path() + "/SavedPaintings");
    {
        std::ofstream earlier(PaintingPath("quendorKingPainting"), std::ios::binary);
        earlier << "\x89PNG earlier picture";
    }
    std::optional<std::string> before = FileBytes(PaintingPath("quendorKingPainting"));
    PaintingReveal* reveal = OpenReveal("quendorKingPainting");
    ASSERT_TRUE(reveal);
    store->failWrites = true;
    Until(reveal, 7.05f);
    Escape();
    Seconds(0.2);
    EXPECT_EQ(store->writes, 1);
    EXPECT_EQ(FileBytes(PaintingPath("quendorKingPainting")), before);
    EXPECT_TRUE(GameObject::Find("PopupNotify")) << "the player is told";
    EXPECT_FALSE(Completed("quendorKingPainting"));
    EXPECT_EQ(Count("finishedPainting"), 0u);
    EXPECT_TRUE(GameObject::Find("PaintingUI"));
    EXPECT_EQ(player->BlockingUiOpenedCount(), 1);

    store->failWrites = false;
    Escape();
    Seconds(0.2);
    EXPECT_EQ(store->writes, 2);
    EXPECT_NE(FileBytes(PaintingPath("quendorKingPainting")), before);
    EXPECT_TRUE(Completed("quendorKingPainting"));
    EXPECT_EQ(Count("finishedPainting"), 1u);
    EXPECT_FALSE(GameObject::Find("PaintingUI"));
}

// A painting whose template is missing closes the window and gives the
// input back instead of holding it.
TEST_F(RevealTest, AMissingPaintingTemplateClosesTheWindowAndFreesTheInput) {
    PaintingReveal::Open("noSuchPainting");
    Seconds(3);
    EXPECT_FALSE(GameObject::Find("PaintingUI"));
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
    Seconds(0.5);
    EXPECT_TRUE(WorldHandlerSubscribed());
}

}  // namespace
