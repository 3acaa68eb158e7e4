/*
 * Plays the village's kitchen, pottery wheel, crafting bench, shop and tool shed off screen,
 * checks stock and money, and captures pictures along the way. SetUp brings up the world scenes;
 * each test then gives itself items, opens a station, waits with StepUntil until it is ready and
 * lets a set amount of game time pass. The waits are needed because scenes and menus may appear
 * some frames after they are asked for, while the expected stock depends on production times.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/activities/KitchenMenuUI.h"
#include "Scripts/activities/PotteryUI.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemTransfer.h"
#include "Scripts/inventory/ItemUnlocks.h"
#include "Scripts/inventory/ShopUI.h"
#include "Scripts/inventory/TransactionChoiceUI.h"
#include "Scripts/shell/DynamicObject.h"
#include "Tests/Support/TestEngine.h"

namespace {

constexpr int Width = 960;
constexpr int Height = 540;

bool Loaded(const std::string& name) {
    for (const std::string& loaded : engine::SceneManager::Current().LoadedSceneNames()) {
        if (loaded == name) return true;
    }
    return false;
}

// The stations in the running village, drawn off screen. Pictures go to
// $TEATIME_SCREENSHOT_DIR when it is set.
class StationPictures : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Renderer::Current().CreateOffscreen(Width, Height));
        auto& scenes = engine::SceneManager::Current();
        scenes.LoadSceneAsync("Scenes/WorldBase");
        // WorldBase brings in the Opening scene by itself, so that must have arrived before it can
        // be unloaded. World is then loaded additively so that WorldBase stays.
        ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/Opening"); }));
        scenes.UnloadSceneAsync("Scenes/Opening");
        scenes.LoadSceneAsync("Scenes/World", engine::LoadSceneMode::Additive);
        // The load and the unload both finish later, so the wait covers both.
        ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/World") && !Loaded("Scenes/Opening"); }));
        test.engine.StepSeconds(3);
    }
    bool StepUntil(const std::function<bool()>& done) {
        // Tests before each step: a condition already true costs no frame, and one that never
        // holds gives up after 600.
        for (int frame = 0; frame < 600 && !done(); ++frame) test.engine.Step();
        return done();
    }
    engine::Image Picture(const std::string& name) {
        // One more frame draws what the test has just changed.
        test.engine.Step();
        engine::Image image = engine::Renderer::Current().CaptureScreen();
        // An empty variable counts as unset; the capture is made either way.
        if (const char* dir = std::getenv("TEATIME_SCREENSHOT_DIR"); dir && *dir) {
            engine::PngCodec::Save(image, std::string(dir) + "/" + name + ".png");
        }
        return image;
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    static std::int64_t Held(const char* key) { return ItemRecords::TotalOf(inventory(), key); }
    // ASSERT_NE needs a function that returns void, hence the return type here and in Use.
    static void Select(const char* name) {
        engine::GameObject* row = engine::GameObject::Find(name);
        ASSERT_NE(row, nullptr) << name;
        engine::EventSystem::Current()->SetSelectedGameObject(row);
    }
    static void Use(const char* object) {
        engine::GameObject* found = engine::GameObject::Find(object);
        ASSERT_NE(found, nullptr) << object;
        found->GetComponent<DynamicObject>()->OnPlayerInteract();
    }

    testing_support::TestEngine test;
};

TEST_F(StationPictures, TheKitchenNamesAMissingUtensilCooksAndGivesBackWhenClosed) {
    // The stock has a pot but no ladle, which the soup check below relies on. Three tea leaves are
    // enough for three portions of chai.
    ItemUnlocks::UnlockRecipe(inventory(), "tomatoSoup");
    ItemTransfer::Give("cookPot", 1);
    ItemTransfer::Give("teaLeaves", 3);
    ItemTransfer::Give("milk", 3);
    ItemTransfer::Give("tomato", 4);
    ItemTransfer::Give("fireWood", 2);
    KitchenMenuUI::Open();
    // Looks the menu up anew each time and gives null until it exists, so StepUntil can poll it.
    auto kitchen = [] {
        engine::GameObject* root = engine::GameObject::Find("KitchenMenuUI");
        return root ? root->GetComponent<KitchenMenuUI>() : nullptr;
    };
    // A negative quantity counts as a menu that is not ready yet.
    ASSERT_TRUE(StepUntil([&] { return kitchen() && kitchen()->ProductQuantity() >= 0; }));
    test.engine.StepSeconds(0.5);
    Picture("kitchen-menu");
    Select("tomatoSoup");
    test.engine.StepSeconds(0.6);
    EXPECT_FALSE(kitchen()->CookingEnabled());
    Picture("kitchen-missing-ladle");
    Select("masalaChai");
    ASSERT_TRUE(StepUntil([&] { return kitchen()->ProductQuantity() >= 0; }));
    test.engine.StepSeconds(0.5);
    kitchen()->Prepare();
    kitchen()->Prepare();
    test.engine.StepSeconds(4);
    Picture("kitchen-cooking");
    test.engine.StepSeconds(6.2);  // the two share one countdown of 10 s
    // The steps of 4 s and 6.2 s make 10.2 s, just past the countdown; two portions at two apiece
    // make 4.
    EXPECT_EQ(Held("masalaChai"), 4);
    kitchen()->Prepare();
    test.engine.StepSeconds(1);
    Picture("kitchen-delivered-and-cooking");
    // Closing one second into the third portion must return its ingredients: 3 leaves less the 2
    // already used leave 1.
    kitchen()->OnEscape();
    test.engine.StepSeconds(0.2);
    EXPECT_EQ(Held("teaLeaves"), 1);  // the third portion came back
    Picture("kitchen-closed");
}

TEST_F(StationPictures, ThePotteryWheelTheBenchTheCounterAndTheShedsPopup) {
    ItemTransfer::Give("clay", 6);
    ItemTransfer::Give("fireWood", 4);
    ItemTransfer::Give("tomato", 2);
    inventory().SetBalance(120);
    Use("PottersWheel");
    auto pottery = [](const char* name) {
        engine::GameObject* root = engine::GameObject::Find(name);
        return root ? root->GetComponent<PotteryUI>() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return pottery("PotteryUI") && pottery("PotteryUI")->ProductQuantity() >= 0; }));
    pottery("PotteryUI")->Prepare();
    test.engine.StepSeconds(2);
    Picture("pottery-making");
    // With the 2 s above this makes 31 s, in which one Prepare must yield one cup.
    test.engine.StepSeconds(29);
    EXPECT_EQ(Held("clayCup"), 1);
    pottery("PotteryUI")->OnEscape();
    test.engine.StepSeconds(0.2);

    Use("CraftingBench");
    ASSERT_TRUE(StepUntil([&] { return pottery("CraftingUI") && pottery("CraftingUI")->ProductQuantity() >= 0; }));
    pottery("CraftingUI")->Prepare();
    test.engine.StepSeconds(11);
    EXPECT_EQ(Held("woodenSpoon"), 1);
    Picture("crafting-made");
    pottery("CraftingUI")->OnEscape();
    test.engine.StepSeconds(0.2);

    Use("ShopCounter");
    auto shop = [] {
        engine::GameObject* root = engine::GameObject::Find("ShopUI");
        return root ? root->GetComponent<ShopUI>() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return shop() && shop()->ProductQuantity() >= 0; }));
    Select("herbPlanter");
    ASSERT_TRUE(StepUntil([&] { return shop()->ProductQuantity() >= 0; }));
    shop()->OnInteract();
    Select("ladle");
    ASSERT_TRUE(StepUntil([&] { return shop()->ProductQuantity() >= 0; }));
    shop()->OnInteract();
    test.engine.StepSeconds(0.5);
    EXPECT_EQ(ItemRecords::CountOf(inventory(), "herbPlanter"), 1u);
    // The planter and the ladle together cost 30: 120 - 30 = 90.
    EXPECT_EQ(inventory().Balance(), 90);
    Picture("shop-bought");
    shop()->OnEscape();
    test.engine.StepSeconds(0.2);

    bool opened = false;
    // The callback writes to the local variable opened, which is still alive because the test
    // waits for it in the same scope.
    TransactionChoiceUI::OpenToolShed([&](TransactionChoiceUI*) { opened = true; }, {}, {});
    ASSERT_TRUE(StepUntil([&] { return opened; }));
    test.engine.StepSeconds(0.3);
    Picture("toolshed-choice");
}

}  // namespace
