/*
 * Checks gates, ladders, boat docks, wired objects and conditional loaders by driving their
 * components directly. The base fixture supplies the player and the stepping of time; WorldObjects
 * adds a DialogueManager and an inventory built from the two small JSON texts below. A test sets a
 * Lua variable or an item property, calls what the player's approach or use would call, steps
 * frames or seconds, then reads back alerts, sprites, object state or the player's state.
 * Conditions are Lua text read against the same variables that Set writes, so a variable must be
 * set before the step that tests it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/shell/BoatingDock.h"
#include "Scripts/shell/ConditionalLoader.h"
#include "Scripts/shell/DynamicObject.h"
#include "Scripts/shell/GateItem.h"
#include "Scripts/shell/LadderItem.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using engine::GameObject;
using player_tests::PlayerFixture;

// The textTable turns alert keys into the sentences the tests expect: a refused ladder shows
// "Broken." through ladder_broken. Renaming a key here breaks the matching alert check.
constexpr const char* Database = R"({
  "actors": [{"id": 1, "name": "Rez", "isPlayer": true}],
  "variables": {"Open": false, "Ladder/Fixed": false},
  "conversations": [], "quests": [],
  "textTable": {"languages": ["en"], "fields": {
    "GateisClosedAlert": {"en": "The gate is shut."}, "ladder_broken": {"en": "Broken."},
    "locked": {"en": "Locked."}}}})";

// DockedAt holds the name of the dock where the coracle lies. The dock tests write it and read it
// back.
constexpr const char* Catalog = R"({
  "tags": [], "currency": {"key": "svaran"},
  "items": [{"key": "coracleBoat", "mutable": {"DockedAt": ""}}]})";

class WorldObjects : public PlayerFixture {
protected:
    // The base fixture is constructed before this body runs, so objects can be created here. Both
    // JSON texts are parsed for each test, which therefore starts with its own variables and
    // inventory.
    WorldObjects() : PlayerFixture(engine::Platform::LinuxPlayer, true) {
        GameObject* managerObject = GameObject::Create("DialogueManager");
        manager = managerObject->AddComponent<engine::DialogueManager>();
        manager->Initialize(engine::DialogueDatabase::Parse(Database).value());
        engine::InventorySystem::Instance().InitializeEmpty(engine::ItemCatalog::Parse(Catalog, "test").Value());
    }
    // Builds a Lua assignment: Set("Open", true) runs Variable["Open"] = true. The name is pasted
    // in unescaped, so it must hold no quote or backslash; a slash, as in Ladder/Fixed, is fine
    // inside the brackets.
    void Set(const char* variable, bool value) {
        manager->System().Lua().Run(std::string("Variable[\"") + variable + "\"] = " + (value ? "true" : "false"));
    }
    // Returns a copy of the alerts shown so far. The list grows through a test, so callers compare
    // sizes before and after, or look at back(), which needs at least one alert.
    std::vector<std::string> Alerts() { return manager->System().HeadlessAlerts().Shown(); }

    engine::DialogueManager* manager = nullptr;
};

// Every gate kind, normally open or shut, with its condition holding or not;
// a second use sets the same state again.
TEST_F(WorldObjects, AGateFlipsOrSwapsOnceItsConditionHoldsAndSwitchesItsObstacle) {
    // The renderers below start without a sprite, so finding this one on a renderer means the gate
    // put it there.
    auto swung = engine::LoadSpriteByAddress("Sprites/Well.png[well]");
    struct Case {
        GateType type;
        bool normallyOpen;
        bool holds;
    };
    for (GateType type : {GateType::HFlip, GateType::VFlip, GateType::SpriteChange}) {
        for (bool normallyOpen : {false, true}) {
            for (bool holds : {false, true}) {
                SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " normally open "
                                                << normallyOpen << " holds " << holds);
                Set("Open", holds);
                GameObject* obstacle = GameObject::Create("Obstacle");
                // The obstacle starts as the gate's resting state implies: active for a normally
                // shut gate, inactive for a normally open one.
                obstacle->SetActive(!normallyOpen);
                GameObject* object = GameObject::Create("Gate");
                auto* sprite = object->AddComponent<engine::SpriteRenderer>();
                sprite->SetFlipX(true);  // the first frame's flip is what the swing turns away from
                auto* gate = object->AddComponent<GateItem>();
                gate->Type = type;
                gate->NormallyOpen = normallyOpen;
                gate->Conditions = "Variable[\"Open\"] == true";
                gate->Obstacle = engine::Ref<GameObject>(obstacle);
                gate->ReplacementSprite = swung;
                gate->ReplacementSpriteOrder = 7;
                // The gate needs a frame after its fields are set, so that it starts with them and
                // sees the flip set above.
                Frames(1);
                size_t alerts = Alerts().size();
                // Using it twice tells setting from toggling: an HFlip gate that toggled would
                // take FlipX from true to false and back to true, failing the second pass.
                for (int use = 0; use < 2; ++use) {
                    gate->OnPlayerInteract();
                    EXPECT_EQ(gate->Activated(), holds);
                    if (holds) {
                        // Used, a normally shut gate frees the path and a normally open one blocks it.
                        EXPECT_EQ(obstacle->ActiveSelf(), normallyOpen);
                        // FlipX began true, so only HFlip turns it to false; the other two kinds
                        // must leave it alone.
                        EXPECT_EQ(sprite->FlipX(), type == GateType::HFlip ? false : true);
                        EXPECT_EQ(sprite->FlipY(), type == GateType::VFlip);
                        EXPECT_EQ(sprite->GetSprite() == swung, type == GateType::SpriteChange);
                    } else {
                        // Refused: a normally open gate has dropped its obstacle all the same.
                        EXPECT_EQ(obstacle->ActiveSelf(), !normallyOpen);
                        EXPECT_FALSE(sprite->FlipY());
                    }
                }
                // Each refused use raises its own alert, two for the two uses, while a granted use
                // raises none.
                EXPECT_EQ(Alerts().size() - alerts, holds ? 0u : 2u);
                GameObject::Destroy(object);
                GameObject::Destroy(obstacle);
                Frames(1);
            }
        }
    }
    // The last round has its condition holding and adds no alert, so this one comes from the
    // refusals of the round before.
    EXPECT_EQ(Alerts().back(), "The gate is shut.");
}

// The ends lie at z 0 and z 4. At z 2 both are 2 away, and the tie does not count as nearer the
// bottom. A sideways offset adds equally to both distances, so x 3 with z 1.9 still climbs up
// (about 3.55 against 3.66).
TEST_F(WorldObjects, TheLadderClimbsUpOnlyFromAStrictlyNearerBottom) {
    struct Case {
        glm::vec3 player;
        bool up;
    } cases[] = {
        {{0, 0, 0}, true}, {{0, 0, 4}, false}, {{0, 0, 2}, false},  // halfway goes to the top
        {{3, 0, 1.9f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LadderItem::ClimbsUp(c.player, {0, 0, 0}, {0, 0, 4}), c.up) << c.player.z;
    }
}

// A ladder left without its path obstacle, particles and sound (a content
// slip) still climbs and mends, and the player's input comes back each time.
TEST_F(WorldObjects, ALadderWithoutItsPartsGivesTheInputBackAfterClimbAndRepair) {
    Set("Ladder/Fixed", false);
    GameObject* object = GameObject::Create("Ladder");
    object->GetTransform().SetPosition({3, 0, 0});
    object->AddComponent<engine::SpriteRenderer>();
    auto* ladder = object->AddComponent<LadderItem>();
    ladder->Conditions = "Variable[\"Ladder/Fixed\"] == true";
    ladder->BottomPosition = {0, 0, -1};
    ladder->TopPosition = {0, 0, 2};
    ladder->FixedSprite = engine::LoadSpriteByAddress("Sprites/Well.png[well]");
    ladder->AnimationTime = 0.5f;
    Seconds(1.2);
    auto* sprite = object->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->GetSprite(), nullptr);  // still broken after its first second

    ladder->OnPlayerInteract();
    EXPECT_EQ(Alerts().back(), "Broken.");
    EXPECT_TRUE(player->HandleInputActive());

    // DoAction mends the ladder while Ladder/Fixed is still false, so it does not wait for the
    // condition. It takes the input within the call itself and returns it once the repair is over.
    ladder->DoAction();
    EXPECT_FALSE(player->HandleInputActive());
    Seconds(4);
    EXPECT_TRUE(player->HandleInputActive());
    EXPECT_EQ(sprite->GetSprite(), ladder->FixedSprite);

    // OnPlayerInteract goes by the condition, so the variable must be true for it to climb instead
    // of alerting. Climbing() is already true before a frame has passed.
    Set("Ladder/Fixed", true);
    ladder->OnPlayerInteract();
    EXPECT_TRUE(ladder->Climbing());
    EXPECT_FALSE(player->HandleInputActive());
    Seconds(5);
    EXPECT_FALSE(ladder->Climbing());
    EXPECT_TRUE(player->HandleInputActive());
}

class Docks : public WorldObjects {
protected:
    // The name matters: it is what DockedAt is compared with. The three positions are offsets from
    // the dock, so a dock at x 5 lays its coracle at x 6.
    BoatingDock* Dock(const char* name, glm::vec3 at) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        auto* dock = object->AddComponent<BoatingDock>();
        dock->OnLandPosition = {0, 0, 1};
        dock->InWaterPosition = {0, 0, -1};
        dock->BoatSpawnPoint = {1, 0, -1};
        return dock;
    }
    // Looks the item up afresh on each call. The coracle must have been added to the inventory
    // first, since callers dereference the result without a check.
    engine::ItemPtr Coracle() {
        engine::InventorySystem& inventory = engine::InventorySystem::Instance();
        return inventory.FirstItem(*inventory.Catalog()->FindDefinition("coracleBoat"));
    }
    std::string DockedAt() { return Coracle()->GetText("DockedAt").value_or(""); }
    // Behind black: the screen darkens for a second, the step runs, the screen clears.
    void UntilClear() { Seconds(3); }
};

TEST_F(Docks, LandingAtTheSecondDockMovesTheCoracleThereAndTheFirstShowsNone) {
    PlayerController::AddToInventory("coracleBoat", 1);
    Coracle()->SetProperty("DockedAt", "MuthuDock");
    // Both docks are made after DockedAt is set, because a dock decides by itself, soon after it
    // starts, whether to show the coracle.
    BoatingDock* first = Dock("MuthuDock", {-5, 0, 0});
    BoatingDock* second = Dock("FarDock", {5, 0, 0});
    Seconds(0.5);
    ASSERT_NE(first->Coracle(), nullptr);
    EXPECT_EQ(second->Coracle(), nullptr);

    first->OnPlayerInteract();
    Seconds(0.4);
    // Only 0.4 of the second of darkening has passed, so a change of state now would be visible to
    // the player.
    EXPECT_EQ(player->State(), "Walking");  // the boarding waits for black
    UntilClear();
    EXPECT_EQ(player->State(), "Boating");
    EXPECT_EQ(first->Coracle(), nullptr);

    // The same call boards or lands depending on the player's state; here the player is boating,
    // so it lands and writes this dock's name to DockedAt.
    second->OnPlayerInteract();
    UntilClear();
    EXPECT_EQ(player->State(), "Walking");
    EXPECT_EQ(DockedAt(), "FarDock");
    ASSERT_NE(second->Coracle(), nullptr);
    // Dock x 5 plus spawn offset 1 gives 6. The player, put ashore with an x offset of 0, stands
    // near 5.
    EXPECT_NEAR(second->Coracle()->GetTransform().Position().x, 6, 1e-4);
    EXPECT_NEAR(playerObject->GetTransform().Position().x, 5, 0.05);

    // The first dock's scene again: nothing lies there.
    GameObject::Destroy(&first->GetGameObject());
    // A new dock with the old name reads DockedAt, now FarDock, and so shows nothing.
    BoatingDock* again = Dock("MuthuDock", {-5, 0, 0});
    Seconds(0.5);
    EXPECT_EQ(again->Coracle(), nullptr);
    again->OnPlayerInteract();  // boarding where no coracle lies does nothing
    Seconds(0.5);
    EXPECT_EQ(player->State(), "Walking");
}

// A show asked for while the coracle is still loading makes no second one.
TEST_F(Docks, AShowAskedForWhileTheCoracleLoadsMakesOnlyOne) {
    PlayerController::AddToInventory("coracleBoat", 1);
    Coracle()->SetProperty("DockedAt", "MuthuDock");
    BoatingDock* dock = Dock("MuthuDock", {0, 0, 0});
    // One frame starts the dock's own showing but leaves the load unfinished, so the two calls
    // below come on top of a pending one.
    Frames(1);
    dock->ShowParkedCoracle();
    dock->ShowParkedCoracle();
    Seconds(0.5);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("World/Coracle").size(), 1u);
    // The coracle belongs to its dock: destroying the dock must take the coracle along.
    GameObject::Destroy(&dock->GetGameObject());
    Frames(2);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("World/Coracle").empty());
}

// With Open false, entering adds nothing, using adds "refused" and leaving still adds "exit", as
// leaving is not held back by the condition. With Open true, entering and using add "trigger" and
// "interacted".
TEST_F(WorldObjects, AWiredObjectRaisesItsEventsOnlyWhenItsConditionHolds) {
    GameObject* object = GameObject::Create("Stall");
    auto* wired = object->AddComponent<DynamicObject>();
    wired->Conditions = "Variable[\"Open\"] == true";
    // A text table key, shown to the player as "Locked."
    wired->FalseAlertMessage = "locked";
    wired->ConditionOnTrigger = true;
    std::vector<std::string> raised;
    wired->OnPlayerTrigger.AddListener([&] { raised.push_back("trigger"); });
    wired->OnPlayerTriggerExit.AddListener([&] { raised.push_back("exit"); });
    wired->OnPlayerInteracted.AddListener([&] { raised.push_back("interacted"); });
    wired->OnFalseInteraction.AddListener([&] { raised.push_back("refused"); });
    Set("Open", false);
    wired->OnPlayerEnter();
    wired->OnPlayerInteract();
    wired->OnPlayerExit();
    Set("Open", true);
    wired->OnPlayerEnter();
    wired->OnPlayerInteract();
    EXPECT_EQ(raised, (std::vector<std::string>{"refused", "exit", "trigger", "interacted"}));
    EXPECT_EQ(Alerts().back(), "Locked.");

    // Its actions reach it as messages from wired events.
    GameObject* part = GameObject::Create("Part");
    // SendMessage picks the method by name, and the argument must carry the type it takes: an
    // object reference here, a string for RunScript. Part is not a child of Stall, yet it is
    // disabled.
    object->SendMessage("DisableChild", engine::MessageArg(engine::Ref<GameObject>(part)));
    EXPECT_FALSE(part->ActiveSelf());
    object->SendMessage("RunScript", engine::MessageArg(std::string("Variable[\"Open\"] = false")));
    EXPECT_FALSE(manager->System().Lua().IsTrue("Variable[\"Open\"] == true"));
}

class Loaders : public WorldObjects {
protected:
    // Loading swaps the child named BrokenBridge for the template's object, MendedBridge. The
    // fields are filled before a frame runs, so the loader starts with them. One object may carry
    // several loaders, told apart by id.
    ConditionalLoader* Loader(GameObject* on, const char* condition, const char* id = "") {
        auto* loader = on->AddComponent<ConditionalLoader>();
        loader->TemplateAddress = "World/MendedBridge.template";
        loader->UnloadObjName = "BrokenBridge";
        loader->Condition = condition;
        loader->Id = id;
        return loader;
    }
    // Sites share their names, so a loader has to remove the BrokenBridge under its own object and
    // leave another site's in place.
    static GameObject* Site() {
        GameObject* site = GameObject::Create("Bridge");
        GameObject::Create("BrokenBridge")->GetTransform().SetParent(&site->GetTransform(), false);
        return site;
    }
};

TEST_F(Loaders, TheLoaderTestsItsConditionOnceAfterItsDrawnWait) {
    Set("Open", true);
    GameObject* holds = Site();
    GameObject* empty = Site();
    ConditionalLoader* loader = Loader(holds, "Variable[\"Open\"] == true");
    Loader(empty, "");
    Frames(1);
    EXPECT_GE(loader->DelayMs(), 101);
    EXPECT_LE(loader->DelayMs(), 199);
    // 90 ms is shorter than the shortest wait of 101 ms, so the old bridge must still stand. The
    // 0.4 s that follows outlasts the longest, 199 ms, with time left for the template to load.
    Seconds(0.09);
    EXPECT_NE(holds->GetTransform().Find("BrokenBridge"), nullptr);
    Seconds(0.4);
    EXPECT_EQ(holds->GetTransform().Find("BrokenBridge"), nullptr);
    EXPECT_NE(holds->GetTransform().Find("MendedBridge"), nullptr);
    // An empty condition never loads, though the address is set.
    EXPECT_NE(empty->GetTransform().Find("BrokenBridge"), nullptr);
    EXPECT_EQ(empty->GetTransform().Find("MendedBridge"), nullptr);

    // Both ends must turn up among the draws, which pins the range as 101 to 199 inclusive.
    std::vector<int> draws;
    for (int i = 0; i < 400; ++i) draws.push_back(ConditionalLoader::DrawDelayMs());
    EXPECT_EQ(*std::min_element(draws.begin(), draws.end()), 101);
    EXPECT_EQ(*std::max_element(draws.begin(), draws.end()), 199);
}

// A condition that comes true later loads nothing by itself; fired by id,
// only the loader of that id loads.
TEST_F(Loaders, ALaterTrueConditionLoadsOnlyWhenFiredById) {
    Set("Open", false);
    GameObject* site = Site();
    Loader(site, "Variable[\"Open\"] == true", "mend");
    ConditionalLoader* other = Loader(site, "Variable[\"Open\"] == true", "other");
    // A different template makes a wrong load visible: it would leave an object tagged
    // World/Coracle, which the last check looks for.
    other->TemplateAddress = "World/coracle boat.template";
    // Longer than the longest wait of 199 ms, so both loaders have tested their condition while
    // Open was still false.
    Seconds(0.3);
    Set("Open", true);
    Seconds(0.3);
    EXPECT_EQ(site->GetTransform().Find("MendedBridge"), nullptr);
    // Both loaders sit on the site that gets the message, so the id alone decides which of them
    // loads.
    site->SendMessage("TriggerWithId", engine::MessageArg(std::string("nobody")));
    site->SendMessage("TriggerWithId", engine::MessageArg(std::string("mend")));
    Seconds(0.2);
    EXPECT_NE(site->GetTransform().Find("MendedBridge"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("World/Coracle").empty());
}

}  // namespace
