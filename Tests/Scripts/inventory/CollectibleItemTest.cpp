/*
 * Throws pickups into a bare scene and checks when they are collected and what they add to the
 * inventory. The fixture parses a small catalog, places a tagged player far from the throws and
 * steps the engine by hand. Tests create a pickup, wait until it can be found by name, then move
 * the player onto it or destroy it. The outcome is read from item totals, the number of items, the
 * balance or the log. Pickup() finds one object by name, so the tests finish with one pickup
 * before they make the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Tests/Support/TestEngine.h"

using engine::LogLevel;

namespace {

// Each entry stands for one case: "tomato" stacks, "chair" does not, "ghost" has an address whose
// picture does not load, and "plain" has no address. The last two must differ: a picture that
// fails to load still makes a pickup, a missing address makes none.
constexpr const char* Catalog = R"({
  "tags": [],
  "currency": {"key": "svaran", "static": {"SpriteAddress": "PackedTextures/Items.png[svaran]"}},
  "items": [
    {"key": "tomato", "stackable": true, "static": {"SpriteAddress": "PackedTextures/Items.png[tomato]"}},
    {"key": "chair", "static": {"SpriteAddress": "PackedTextures/Items.png[woodenChair]"}},
    {"key": "ghost", "stackable": true, "static": {"SpriteAddress": "Sprites/NoSuchPicture.png"}},
    {"key": "plain", "stackable": true}
  ]})";

// The player far to the east of where pickups are thrown, on the x axis, so
// a throw towards it lands out of its reach unless it walks there.
class PickupTest : public ::testing::Test {
protected:
    PickupTest() {
        // A fixed seed makes whatever is drawn from engine::Random the same on each run, so a
        // throw does not land elsewhere from one run to the next.
        engine::Random::InitState(7);
        inventory().InitializeEmpty(engine::ItemCatalog::Parse(Catalog, "test catalog").Value());
        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        auto* capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        player->GetTransform().SetPosition(Far);
        test.engine.Step();
    }
    static engine::InventorySystem& inventory() { return engine::InventorySystem::Instance(); }
    std::int64_t Held(const char* key) {
        // The definition is dereferenced unchecked, so the key has to be one from the catalog
        // above.
        return inventory().TotalQuantity(*inventory().Catalog()->FindDefinition(key));
    }
    static CollectibleItem* Pickup() {
        engine::GameObject* object = engine::GameObject::Find("CollectibleItem");
        return object ? object->GetComponent<CollectibleItem>() : nullptr;
    }
    bool StepUntil(const std::function<bool()>& done, double seconds = 3) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) test.engine.Step();
        return done();
    }
    // The player walks onto the pickup and stays on it until it is gone.
    bool WalkInto() {
        // The condition itself moves the player, before every step, so it follows a pickup that is
        // still flying. It also holds when there is no pickup at all, so callers first wait for
        // one to appear.
        return StepUntil([this] {
            CollectibleItem* pickup = Pickup();
            if (pickup) player->GetTransform().SetPosition(pickup->GetTransform().Position());
            return pickup == nullptr;
        });
    }

    static constexpr glm::vec3 Far{30, 0, 0};
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    engine::GameObject* player = nullptr;
};

// The player touches the first pickup in the air and leaves before it lands: that touch must still
// count. The second one lands with the player 30 units away and has to lie there until walked
// into.
TEST_F(PickupTest, ATouchInFlightIsHonouredOnLandingAndOneOutOfReachWaits) {
    CollectibleItem::Create({0, 0, 0}, "tomato");
    ASSERT_TRUE(StepUntil([] { return Pickup() != nullptr; }));
    // Six frames are 0.1 s, early enough that the pickup is still flying, which the next line
    // makes sure of.
    test.engine.StepFrames(6);
    ASSERT_FALSE(Pickup()->Landed());
    player->GetTransform().SetPosition(Pickup()->GetTransform().Position());
    test.engine.StepFrames(3);
    player->GetTransform().SetPosition(Far);  // walked on before it landed
    ASSERT_TRUE(StepUntil([] { return Pickup() == nullptr; }));
    EXPECT_EQ(Held("tomato"), 1);

    CollectibleItem::Create({0, 0, 0}, "tomato");
    ASSERT_TRUE(StepUntil([] { return Pickup() && Pickup()->Landed(); }));
    // 240 frames are 4 s of lying on the ground.
    test.engine.StepFrames(240);  // no time-out
    ASSERT_NE(Pickup(), nullptr);
    EXPECT_EQ(Held("tomato"), 1);
    EXPECT_TRUE(WalkInto());
    EXPECT_EQ(Held("tomato"), 2);  // the stack raised, not a second stack
    EXPECT_EQ(inventory().CountItems(), 1u);
}

TEST_F(PickupTest, EachPickupAddsOneItemOrTheWholeAmount) {
    struct Case {
        std::function<void()> create;
        const char* key;  // nullptr: money
        std::int64_t held;
        size_t items;
    };
    // The cases share one inventory and build on each other, so their order matters. A second
    // tomato raises the total to 2 but leaves 1 item, while each chair adds an item of its own (2,
    // then 3). Money changes the balance and leaves the item count at 3.
    const std::vector<Case> cases = {
        {[] { CollectibleItem::Create({0, 0, 0}, "tomato"); }, "tomato", 1, 1},
        {[] { CollectibleItem::Create({0, 0, 0}, "tomato"); }, "tomato", 2, 1},
        {[] { CollectibleItem::Create({0, 0, 0}, "chair"); }, "chair", 1, 2},
        {[] { CollectibleItem::Create({0, 0, 0}, "chair"); }, "chair", 2, 3},
        {[] { CollectibleItem::CreateMoney({0, 0, 0}, 30); }, nullptr, 30, 3},
        // A picture that does not load: it still flies and hands over.
        {[] { CollectibleItem::Create({0, 0, 0}, "ghost"); }, "ghost", 1, 4},
    };
    for (const Case& c : cases) {
        c.create();
        ASSERT_TRUE(StepUntil([] { return Pickup() != nullptr; })) << (c.key ? c.key : "money");
        EXPECT_TRUE(WalkInto());
        EXPECT_EQ(c.key ? Held(c.key) : inventory().Balance(), c.held) << (c.key ? c.key : "money");
        EXPECT_EQ(inventory().CountItems(), c.items);
    }
}

TEST_F(PickupTest, AVillagersPickupIgnoresThePlayerAndNeverTouchesTheInventory) {
    engine::GameObject* villager = engine::GameObject::Create("Baldev");
    villager->GetTransform().SetPosition({-10, 0, 0});
    // The saved form holds the whole inventory, so comparing it before and after catches a change
    // to any item or to the balance.
    const std::string before = inventory().SerializeToJson().Value();
    CollectibleItem::Create({0, 0, 0}, "tomato", &villager->GetTransform());
    ASSERT_TRUE(StepUntil([] { return Pickup() != nullptr; }));
    bool touched = false;
    EXPECT_TRUE(StepUntil([&] {
        CollectibleItem* pickup = Pickup();
        if (pickup) player->GetTransform().SetPosition(pickup->GetTransform().Position());
        // Records that the pickup had landed while the player stood on it. Without this the test
        // could pass on a pickup that vanished in the air and was not within the player's reach on
        // the ground.
        touched = touched || (pickup && pickup->Landed());
        return pickup == nullptr;
    }));
    EXPECT_TRUE(touched);
    EXPECT_EQ(inventory().SerializeToJson().Value(), before);
}

// A pickup of the player's destroyed before it was collected (its scene
// unloaded) hands over its item or money then.
TEST_F(PickupTest, APlayersPickupDestroyedUncollectedIsStillCredited) {
    CollectibleItem::CreateMoney({0, 0, 0}, 25);
    ASSERT_TRUE(StepUntil([] { return Pickup() && Pickup()->Landed(); }));
    engine::GameObject::Destroy(&Pickup()->GetGameObject());
    // The credit is checked after one step, which lets the destruction take effect.
    test.engine.Step();
    EXPECT_EQ(inventory().Balance(), 25);

    CollectibleItem::Create({0, 0, 0}, "chair");
    ASSERT_TRUE(StepUntil([] { return Pickup() != nullptr; }));
    engine::GameObject::Destroy(&Pickup()->GetGameObject());  // still in the air
    test.engine.Step();
    EXPECT_EQ(Held("chair"), 1);
}

TEST_F(PickupTest, ContentErrorsMakeNoPickup) {
    CollectibleItem::Create({0, 0, 0}, "nothing");
    CollectibleItem::Create({0, 0, 0}, "plain");
    // Creation takes some frames, as the waits in the other tests show, so the absence is checked
    // only after ten.
    test.engine.StepFrames(10);
    EXPECT_EQ(Pickup(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"nothing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"plain\" has no SpriteAddress"));
}

}  // namespace
