/*
 * Plays one long test in which each stage uses what the stage before it left behind. The reveal's
 * save yields the finishedPainting item, the wall turns that into a framedPainting record, and the
 * hall is rebuilt from the record on the next visit. The helpers drive the player and step the
 * engine until a condition holds or a limit runs out, and their bool results go into ASSERT_TRUE,
 * so the test stops at the stage that failed. Objects are looked up again after each change of
 * scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Painting/FramedPainting.h"
#include "Scripts/Painting/PaintingReference.h"
#include "Scripts/Painting/PaintingUI.h"
#include "Scripts/Painting/PaintingWall.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/shell/TriggerSceneLoader.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace {

using engine::GameObject;

class PaintingInTheGame : public shell_tests::InTheGame {
protected:
    void Escape() { Tap("<Keyboard>/escape"); }
    // Stands by the pickup until its diary opens.
    bool CollectAt(GameObject* pickup) {
        PlayerController::Instance()->Teleport(pickup->GetTransform().Position() + glm::vec3(0, 0, -0.2f));
        return StepUntil([] { return Open("Diary"); }, 3);
    }
    void CloseDiary() {
        test.engine.StepSeconds(2);
        Escape();
        Escape();
        test.engine.StepSeconds(0.5);
    }
    // The two waits run in order: the input is looked at only once the scene is loaded and the
    // loading screen is gone. A missing trigger object or an expired wait gives false.
    bool Go(const char* trigger, const char* scene) {
        GameObject* object = GameObject::Find(trigger);
        if (!object) return false;
        object->GetComponent<TriggerSceneLoader>()->Trigger();
        return StepUntil([scene] { return SceneController::IsSceneLoaded(scene) && !Open("LoadingScreen"); }, 5) &&
               StepUntil([] { return PlayerController::Instance()->HandleInputActive(); }, 2);
    }
    // Static, so that the captureless lambdas given to StepUntil can call it. It gives null while
    // no inventory window exists, which callers must test before asking for widgets.
    static InventoryUI* Picker() {
        GameObject* root = GameObject::Find("InventoryUI");
        return root ? root->GetComponent<InventoryUI>() : nullptr;
    }
    static size_t Count(const char* key) { return ItemRecords::CountOf(engine::InventorySystem::Instance(), key); }
};

// The painting's road in the real game: the idea and its four references in
// the village, the reveal and its picture on disk, hanging it in the hall
// and finding it there again, the picture full screen, the easel's drawing
// commands and the grid window.
TEST_F(PaintingInTheGame, FromTheIdeaToThePaintingOnTheHallsWall) {
    ASSERT_TRUE(ContinueInTheVillage());
    GameObject* idea = GameObject::Find("Idea");
    ASSERT_TRUE(idea);
    ASSERT_TRUE(CollectAt(idea));
    Picture("painting-1-diary.png", 120);
    CloseDiary();
    // Gathered once, before any is collected. The size check also guards the call to back() in the
    // loop.
    std::vector<GameObject*> references = GameObject::FindGameObjectsWithTag(PaintingReference::Tag);
    ASSERT_EQ(references.size(), 4u);
    for (GameObject* reference : references) {
        ASSERT_TRUE(CollectAt(reference));
        if (reference == references.back()) Picture("painting-2-last-reference.png", 120);
        CloseDiary();
    }
    // The window object named PaintingUI belongs to PaintingReveal; the PaintingUI class opens the
    // one named PaintingGrid, used at the end.
    ASSERT_TRUE(Open("PaintingUI")) << "the last diary leads to the reveal";
    // Escape is ignored until 7 seconds after the sketch starts, and the capture of this
    // seven-child painting waits until 8.5. With a shorter wait the Escape below could be lost and
    // no item would come.
    test.engine.StepSeconds(9);
    Picture("painting-3-reveal.png", 1);
    Escape();
    ASSERT_TRUE(StepUntil([] { return Count("finishedPainting") == 1; }, 2));
    EXPECT_TRUE(std::filesystem::exists(test.data.Path() + "/SavedPaintings/lakeSunsetPainting.png"));
    test.engine.StepSeconds(0.5);

    ASSERT_TRUE(Go("ToVirsHouse", "Scenes/VirsHouse"));
    auto* wall = GameObject::Find("PaintingWall")->GetComponent<PaintingWall>();
    wall->OnPlayerInteract();
    ASSERT_TRUE(StepUntil([] { return Picker() && !Picker()->Widgets().empty(); }, 2)) << "the inventory window";
    EXPECT_EQ(Picker()->Widgets().front()->InventoryKey, "lakeSunsetPainting") << "named by its painting";
    Picture("painting-4-picker.png", 5);
    Tap("<Keyboard>/e");
    // The frame arrives some frames after the pick, so the cursor and the second press of the same
    // key must wait for placement to begin.
    ASSERT_TRUE(StepUntil([&] { return wall->Placing(); }, 2));
    wall->SetCursorPosition({99, 0, 3.5f});
    Picture("painting-5-placing.png", 10);
    Tap("<Keyboard>/e");
    // Installing() alone could also be false before the walk has begun; the new record shows that
    // the hanging has finished.
    ASSERT_TRUE(StepUntil([&] { return !wall->Installing() && Count("framedPainting") == 1; }, 8));
    Picture("painting-6-hung.png", 30);

    ASSERT_TRUE(Go("ToWorld", "Scenes/World"));
    ASSERT_TRUE(Go("ToVirsHouse", "Scenes/VirsHouse"));
    test.engine.StepFrames(5);
    std::vector<FramedPainting*> hung;
    GameObject::Find("HallWallArea")->GetComponentsInChildren<FramedPainting>(hung);
    ASSERT_EQ(hung.size(), 1u);
    // Exact comparison works because 99 and 3.5 have exact binary forms, so they pass through the
    // record's numbers unchanged.
    EXPECT_EQ(hung[0]->GetTransform().Position(), glm::vec3(99, 0, 3.5f)) << "rebuilt at height 0";
    Picture("painting-7-rebuilt.png", 10);
    hung[0]->ShowPainting();
    ASSERT_TRUE(StepUntil([] { return Open("ImageViewer"); }, 1));
    Picture("painting-8-viewer.png", 5);
    Escape();
    test.engine.StepSeconds(0.5);
    EXPECT_TRUE(PlayerController::Instance()->HandleInputActive());

    ASSERT_TRUE(Go("ToWorld", "Scenes/World"));
    GameObject* easel = GameObject::FindWithTag("CurrentPainting");
    ASSERT_TRUE(easel);
    PlayerController::Instance()->Teleport(easel->GetTransform().Position() + glm::vec3(2.5f, 0, -1));
    // The easel's conversation draws, erases and redraws its parts.
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    ASSERT_TRUE(manager->StartConversation("Easel", &PlayerController::Instance()->GetGameObject(), easel));
    test.engine.StepFrames(3);
    EXPECT_TRUE(manager->IsConversationActive());
    EXPECT_TRUE(easel->GetTransform().Find("sketch-tree")->GetGameObject().ActiveSelf());
    manager->ContinueConversation();
    test.engine.StepFrames(3);
    // Erasing switches the part off but leaves it as a child, so Find still returns it here and
    // the result can be dereferenced.
    EXPECT_FALSE(easel->GetTransform().Find("sketch-tree")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(easel->GetTransform().Find("sketch-sun")->GetGameObject().ActiveSelf());
    Picture("painting-9-easel-drawn.png", 20);
    manager->ContinueConversation();
    test.engine.StepSeconds(0.5);
    EXPECT_TRUE(easel->GetTransform().Find("colour-tree")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(easel->GetTransform().Find("colour-sun-alt")->GetGameObject().ActiveSelf());
    Picture("painting-10-easel-redrawn.png", 60);
    manager->StopConversation();

    PlayerController::AddToInventory("quendorKingPainting", 1);
    PaintingUI::Open("quendorKingPainting");
    ASSERT_TRUE(StepUntil([] { return Open("PaintingGrid"); }, 1));
    Picture("painting-11-grid.png", 10);
}

}  // namespace
