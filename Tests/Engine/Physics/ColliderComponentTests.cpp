/*
 * Drives collider components through game objects in a running test engine and checks what the
 * physics layer makes of them. Trigger callbacks are expected after an engine step and are
 * gathered by a recorder component on each object. Queries through Physics are made directly after
 * a change, with no step between, and must already see the new position, layer or enabled state.
 * The ground colliders are fed vertex and height data, including a mesh that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Physics/TerrainCollider.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

// Writes what its object felt, as "enter:<other object>" or "exit:<other object>".
class TriggerRecorder : public Component {
public:
    // Each object carries its own recorder, since both sides of a contact are told and each hears
    // the other's name.
    void OnTriggerEnter(Collider& other) override { log.push_back("enter:" + other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { log.push_back("exit:" + other.GetGameObject().Name()); }
    std::vector<std::string> log;
};

class ColliderComponents : public testing::Test {
protected:
    testing_support::TestEngine test;

    GameObject* Make(const std::string& name, glm::vec3 position) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        return object;
    }
    // Advances the engine by exactly one fixed interval, so that moved colliders are tested for
    // contact again.
    void FixedStep() { test.engine.Step(Time::FixedDeltaTime()); }
};

TEST_F(ColliderComponents, TriggerEnterAndExitReachBothObjects) {
    GameObject* zone = Make("Zone", {0, 0, 0});
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<TriggerRecorder>();
    GameObject* walker = Make("Walker", {5, 0, 0});
    walker->AddComponent<SphereCollider>();
    auto* walkerLog = walker->AddComponent<TriggerRecorder>();
    FixedStep();
    EXPECT_TRUE(zoneLog->log.empty());

    walker->GetTransform().SetPosition({0.8f, 0, 0});
    FixedStep();
    // The second step with nothing moved must not add another enter; the exact log comparison
    // below would show it.
    FixedStep();
    EXPECT_EQ(zoneLog->log, std::vector<std::string>{"enter:Walker"});
    EXPECT_EQ(walkerLog->log, std::vector<std::string>{"enter:Zone"});

    walker->GetTransform().SetPosition({3, 0, 0});
    FixedStep();
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter:Walker", "exit:Walker"}));
    EXPECT_EQ(walkerLog->log, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));

    // Deactivating a collider inside the zone tells the zone it left; a
    // destroyed one is simply gone.
    walker->GetTransform().SetPosition({0, 0, 0});
    FixedStep();
    walker->SetActive(false);
    FixedStep();
    EXPECT_EQ(zoneLog->log.back(), "exit:Walker");
    // Coming back inside the zone counts as a new enter, although the walker has not moved.
    walker->SetActive(true);
    FixedStep();
    EXPECT_EQ(zoneLog->log.back(), "enter:Walker");
    // Unlike deactivation, destroying the walker adds no exit, so the log must keep its length.
    size_t before = zoneLog->log.size();
    GameObject::Destroy(walker);
    FixedStep();
    EXPECT_EQ(zoneLog->log.size(), before);
}

TEST_F(ColliderComponents, QueriesSeeTheObjectsLayerAndWhereItIsNow) {
    GameObject* pickable = Make("Pickable", {0, -1, 0});
    pickable->SetLayer(8);
    pickable->AddComponent<SphereCollider>();
    GameObject* patch = Make("Patch", {10, 0, 0});
    patch->SetLayer(9);
    patch->AddComponent<BoxCollider>();

    RaycastHit hits[3];
    // Bit n of the mask stands for layer n, so this lets through layers 8 and 9.
    const std::uint32_t mask = (1u << 8) | (1u << 9);
    // The pickable's centre is 1 m from the start of a sphere of radius 3, so it overlaps at once,
    // while the patch 10 m away stays out of reach.
    ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 3, {0, -1, 0}, hits, 3, 3, mask), 1);
    ASSERT_NE(hits[0].collider, nullptr);
    EXPECT_EQ(&hits[0].collider->GetGameObject(), pickable);
    EXPECT_FLOAT_EQ(hits[0].distance, 0) << "overlapping at the start";

    patch->GetTransform().SetPosition({1, -2, 0});  // moved this frame, not yet stepped
    ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 3, {0, -1, 0}, hits, 3, 3, mask), 2);
    // Layer 0 has no bit in the mask, so only the patch is left.
    pickable->SetLayer(0);
    ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 3, {0, -1, 0}, hits, 3, 3, mask), 1);
    EXPECT_EQ(&hits[0].collider->GetGameObject(), patch);

    patch->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 3, {0, -1, 0}, hits, 3, 3, mask), 0);
}

TEST_F(ColliderComponents, GroundCollidersFromContentData) {
    testing_support::LogCapture log;
    GameObject* terrain = Make("Terrain", {-2, 0, -2});
    auto heights = std::make_shared<HeightFieldData>();
    // Three samples a side make two cells of 2 m, so the terrain spans -2 to 2 and the ray comes
    // down in its middle.
    heights->columns = heights->rows = 3;
    heights->cellSizeX = heights->cellSizeZ = 2;
    heights->heights = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    terrain->AddComponent<TerrainCollider>()->SetHeightField(heights);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit, 10));
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);

    GameObject* ramp = Make("Ramp", {0, 3, 0});
    auto* mesh = ramp->AddComponent<MeshCollider>();
    // Two vertices allow indices 0 and 1 only. The refusal leaves the component usable, as the
    // next SetMesh shows.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2})) << "index past the vertices";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MeshCollider"));
    // The ramp lies at y = 3 above the terrain's y = 1, so a ray from y = 5 meets it after 2 m,
    // before the ground.
    ASSERT_TRUE(mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2}));
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit, 10));
    EXPECT_EQ(&hit.collider->GetGameObject(), ramp);

    auto* edge = Make("Shore", {})->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, 0}, {1, 2}, {3, 2}});
    EXPECT_EQ(edge->PointCount(), 3);
}

}  // namespace
}  // namespace engine
