/*
 * Tests PhysicsWorld directly, with no game objects: colliders are added as descriptions, then
 * queried by rays, sphere casts and overlaps, or stepped for trigger events. A table of
 * single-shape casts fixes the geometry, with expected distances worked out by hand. Later tests
 * cover the order of hits, filters, enter and exit events, and malformed input. The last one
 * compares a finely divided world with a very coarse one holding the same colliders, so that an
 * error in the grid lookup shows up as a difference between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr glm::vec3 kDown{0, -1, 0};

// Sets the position only; cases that need a rotation or scale change the returned description
// before adding it.
ColliderDesc At(ColliderShape shape, glm::vec3 position, int layer = 0, bool trigger = false) {
    ColliderDesc desc;
    desc.shape = std::move(shape);
    desc.pose.position = position;
    desc.layer = layer;
    desc.isTrigger = trigger;
    return desc;
}

// Samples go row by row with x running fastest, and the height depends on x alone: Slope(11, 0.5)
// climbs from 0 to 5 over ten cells.
std::shared_ptr<HeightFieldData> Slope(int size, float rise) {
    auto data = std::make_shared<HeightFieldData>();
    data->columns = data->rows = size;
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x < size; ++x) {
            data->heights.push_back(rise * static_cast<float>(x));
        }
    }
    return data;
}

// Two triangles share the diagonal from vertex 0 to 2. The cast cases meet this sheet from above
// and from below, so both faces must count.
std::shared_ptr<TriangleMeshData> Quad(float half) {
    auto data = std::make_shared<TriangleMeshData>();
    data->vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    data->indices = {0, 1, 2, 0, 2, 3};
    return data;
}

// A radius of 0 makes the cast a ray. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct ShapeCase {
    std::string name;
    ColliderDesc desc;
    glm::vec3 origin;
    glm::vec3 direction;
    float radius;
    float distance;    // expected, or < 0 for a miss
    glm::vec3 normal;  // expected when hit
};

class CastShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(CastShapes, FirstContactDistanceAndNormal) {
    const ShapeCase& c = GetParam();
    PhysicsWorld world;
    world.Add(c.desc);
    // Room for two hits, so that a collider reported twice would be noticed.
    RaycastHit hits[2];
    int count = world.SphereCastNonAlloc(c.origin, c.radius, c.direction, hits, 2, 100.0f);
    if (c.distance < 0) {
        EXPECT_EQ(count, 0);
        return;
    }
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::dot(hits[0].normal, c.normal), 1.0f, 1e-3f);
    // The distance is how far the sphere's centre travels, not how far away the contact is, so the
    // contact lies one radius from this centre.
    glm::vec3 centre = c.origin + glm::normalize(c.direction) * hits[0].distance;
    EXPECT_NEAR(glm::length(hits[0].point - centre), c.radius, 1e-3f) << "the point lies on the cast sphere";
}

Pose Turned(glm::vec3 position, float degreesAboutY) {
    Pose pose;
    pose.position = position;
    pose.rotation = glm::angleAxis(glm::radians(degreesAboutY), glm::vec3(0, 1, 0));
    return pose;
}

std::vector<ShapeCase> ShapeCases() {
    std::vector<ShapeCase> cases;
    cases.push_back({"RayOnSphere", At(ColliderShape::Sphere({}, 1), {0, 0, 0}), {0, 10, 0}, kDown, 0, 9, {0, 1, 0}});
    // The radii add up: contact comes 1 + 0.5 above the centre, after 10 - 1.5 = 8.5.
    cases.push_back({"SphereOnSphere", At(ColliderShape::Sphere({}, 1), {0, 0, 0}), {0, 10, 0}, kDown, 0.5f, 8.5f,
                     {0, 1, 0}});
    cases.push_back({"RayPassesBesideSphere", At(ColliderShape::Sphere({}, 1), {0, 0, 0}), {1.2f, 10, 0}, kDown, 0, -1,
                     {}});
    // The centres are 1.5 apart at contact and 1.2 apart sideways, which leaves sqrt(2.25 - 1.44)
    // = 0.9 in height and a distance of 9.1.
    cases.push_back({"SphereGrazesBesideSphere", At(ColliderShape::Sphere({}, 1), {0, 0, 0}), {1.2f, 10, 0}, kDown,
                     0.5f, 10 - std::sqrt(1.5f * 1.5f - 1.2f * 1.2f), glm::normalize(glm::vec3(1.2f, 0.9f, 0))});
    // The largest scale axis sets the radius, here 2, while the centre's offset of 1 follows the y
    // scale of 1. The top is at 3, hence 7.
    cases.push_back({"ScaledSphere", [] {
                         auto d = At(ColliderShape::Sphere({0, 1, 0}, 1), {0, 0, 0});
                         d.pose.scale = {2, 1, 1};
                         return d;
                     }(),
                     {0, 10, 0}, kDown, 0, 7, {0, 1, 0}});
    cases.push_back({"RayOnBoxTop", At(ColliderShape::Box({}, {2, 2, 2}), {0, 0, 0}), {0.5f, 10, 0.5f}, kDown, 0, 9,
                     {0, 1, 0}});
    // The centre passes 0.3 outside the side at x = 1, so a radius of 0.5 meets the edge 0.4 above
    // it, after 8.6.
    cases.push_back({"SphereOnBoxEdge", At(ColliderShape::Box({}, {2, 2, 2}), {0, 0, 0}), {1.3f, 10, 0}, kDown, 0.5f,
                     10 - 1 - std::sqrt(0.25f - 0.09f), glm::normalize(glm::vec3(0.3f, 0.4f, 0))});
    // Each axis is only 0.4 past the corner, within the radius, but the diagonal gap is about 0.57
    // and the sphere misses. Growing the box by the radius without rounding its corners would give
    // a false hit.
    cases.push_back({"SphereMissesBoxCorner", At(ColliderShape::Box({}, {2, 2, 2}), {0, 0, 0}), {1.4f, 10, 1.4f},
                     kDown, 0.5f, -1, {}});
    {
        ColliderDesc turned = At(ColliderShape::Box({}, {4, 2, 0.5f}), {});
        turned.pose = Turned({}, 90);  // the long side now runs along z
        // Turned, the box reaches z = 2, so this ray starts inside and reports nothing. Unturned,
        // it would end at z = 0.25 and be hit.
        cases.push_back({"RayOnTurnedBox", turned, {0, 0, 1.9f}, {0, 0, -1}, 0, -1, {}});
        cases.push_back({"RayAlongTurnedBox", turned, {0, 0, 5}, {0, 0, -1}, 0, 3, {0, 0, 1}});
    }
    cases.push_back({"RayOnCapsuleSide", At(ColliderShape::Capsule({}, 0.5f, 3), {0, 0, 0}), {5, 0.5f, 0}, {-1, 0, 0},
                     0, 4.5f, {1, 0, 0}});
    // The height of 3 includes the round caps, so the top is at 1.5 and the distance 8.5.
    cases.push_back({"RayOnCapsuleCap", At(ColliderShape::Capsule({}, 0.5f, 3), {0, 0, 0}), {0, 10, 0}, kDown, 0, 8.5f,
                     {0, 1, 0}});
    // The last argument picks the axis, 0 being x. At x = 0.7 the straight part is still below,
    // giving 10 - 0.5 - 0.25 = 9.25.
    cases.push_back({"SphereOnLyingCapsule", At(ColliderShape::Capsule({}, 0.5f, 3, 0), {0, 0, 0}), {0.7f, 10, 0},
                     kDown, 0.25f, 9.25f, {0, 1, 0}});
    // The field starts at x = -5, so x = 1 falls on sample 6 with height 6 * 0.5 = 3.
    cases.push_back({"RayOnTerrainSlope", At(ColliderShape::HeightField(Slope(11, 0.5f)), {-5, 0, -5}), {1, 10, 1},
                     kDown, 0, 10 - 3, glm::normalize(glm::vec3(-0.5f, 1, 0))});
    cases.push_back({"RayOffTerrain", At(ColliderShape::HeightField(Slope(11, 0.5f)), {-5, 0, -5}), {6, 10, 1}, kDown,
                     0, -1, {}});
    cases.push_back({"SphereOnMeshFromBelow", At(ColliderShape::Mesh(Quad(2)), {0, 3, 0}), {0, 0, 0}, {0, 1, 0}, 1, 2,
                     {0, -1, 0}});
    // The rim is at x = 2, 0.6 from the centre's line, so a radius of 1 touches it from 0.8 above.
    cases.push_back({"SphereOnMeshRim", At(ColliderShape::Mesh(Quad(2)), {0, 0, 0}), {2.6f, 5, 0}, kDown, 1,
                     5 - 0.8f, glm::normalize(glm::vec3(0.6f, 0.8f, 0))});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CastShapes, testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(PhysicsWorld, SphereCastReportsCollidersOverlappingAtTheStart) {
    PhysicsWorld world;
    ColliderId under = world.Add(At(ColliderShape::Sphere({}, 0.5f), {1, 0, 0}));
    ColliderId below = world.Add(At(ColliderShape::Box({}, {1, 1, 1}), {0, -3, 0}));
    RaycastHit hits[3];
    int count = world.SphereCastNonAlloc({0, 0, 0}, 3, kDown, hits, 3, 3);
    ASSERT_EQ(count, 2);
    // Both distances are 0, so the collider added first comes first.
    EXPECT_EQ(hits[0].colliderId, under);
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].normal, -kDown);
    EXPECT_NEAR(glm::length(hits[0].point - glm::vec3(0.5f, 0, 0)), 0, 1e-5f) << "nearest point of the collider";
    EXPECT_EQ(hits[1].colliderId, below) << "the box 2.5 below starts inside the sphere too";
    EXPECT_FLOAT_EQ(hits[1].distance, 0);

    // A ray never counts a shape it starts inside.
    EXPECT_FALSE(world.Raycast({1, 0, 0}, {1, 0, 0}, nullptr, 10));
}

TEST(PhysicsWorld, HitsComeByDistanceThenByAge) {
    PhysicsWorld world;
    // Added first yet expected last, because distance outranks age. The near box overlaps at the
    // start (0), the tied pair is met after about 1.76 and this one after 5.
    ColliderId far = world.Add(At(ColliderShape::Sphere({}, 1), {0, -8, 0}));
    ColliderId tiedLate = world.Add(At(ColliderShape::Sphere({}, 1), {2, -4, 0}));
    ColliderId near = world.Add(At(ColliderShape::Box({}, {1, 1, 1}), {0, -2, 0}));
    ColliderId tiedEarly = world.Add(At(ColliderShape::Sphere({}, 1), {-2, -4, 0}));
    // Swap the ages of the tied pair: the later id must still come second.
    world.Remove(tiedEarly);
    world.Remove(tiedLate);
    tiedEarly = world.Add(At(ColliderShape::Sphere({}, 1), {-2, -4, 0}));
    tiedLate = world.Add(At(ColliderShape::Sphere({}, 1), {2, -4, 0}));

    RaycastHit hits[8];
    int count = world.SphereCastNonAlloc({0, 0, 0}, 2, kDown, hits, 8, 20);
    ASSERT_EQ(count, 4);
    std::vector<ColliderId> order;
    for (int i = 0; i < count; ++i) {
        order.push_back(hits[i].colliderId);
    }
    EXPECT_EQ(order, (std::vector<ColliderId>{near, tiedEarly, tiedLate, far}));
    EXPECT_FLOAT_EQ(hits[1].distance, hits[2].distance);

    // A short buffer keeps the nearest, in the same order.
    count = world.SphereCastNonAlloc({0, 0, 0}, 2, kDown, hits, 2, 20);
    // The cut falls between the tied pair, so age also decides which of them is kept.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(hits[0].colliderId, near);
    EXPECT_EQ(hits[1].colliderId, tiedEarly);
}

TEST(PhysicsWorld, FiltersByLayerTriggerFlagAndEnabled) {
    PhysicsWorld world;
    ColliderId pickable = world.Add(At(ColliderShape::Sphere({}, 1), {0, -2, 0}, 8));
    ColliderId patch = world.Add(At(ColliderShape::Sphere({}, 1), {0, -4, 0}, 9, true));
    ColliderId other = world.Add(At(ColliderShape::Sphere({}, 1), {0, -6, 0}, 3));
    const std::uint32_t probeMask = (1u << 8) | (1u << 9);
    RaycastHit hits[3];

    ASSERT_EQ(world.RaycastNonAlloc({0, 10, 0}, kDown, hits, 3, 100, probeMask), 2);
    EXPECT_EQ(hits[0].colliderId, pickable);
    EXPECT_EQ(hits[1].colliderId, patch);

    // Leaving out triggers drops the patch; the third sphere was already outside the mask.
    EXPECT_EQ(world.RaycastNonAlloc({0, 10, 0}, kDown, hits, 3, 100, probeMask, QueryTriggers::Ignore), 1);

    world.SetEnabled(pickable, false);
    ASSERT_EQ(world.RaycastNonAlloc({0, 10, 0}, kDown, hits, 3, 100), 2);
    EXPECT_EQ(hits[0].colliderId, patch);
    EXPECT_EQ(hits[1].colliderId, other);

    world.SetLayer(other, 8);
    world.SetEnabled(pickable, true);
    ColliderId found[3];
    // The probe covers y from -6.5 to -3.5. It touches the patch, which is on layer 9, and misses
    // the pickable, whose lowest point is -3, so only the sphere just moved to layer 8 is found.
    ASSERT_EQ(world.OverlapSphereNonAlloc({0, -5, 0}, 1.5f, found, 3, 1u << 8), 1);
    EXPECT_EQ(found[0], other);

    RaycastHit first;
    ASSERT_TRUE(world.Raycast({0, 10, 0}, kDown, &first, 100, 1u << 9));
    EXPECT_EQ(first.colliderId, patch);
    // The patch's top is at y = -3, 13 below the start, which is why a reach of 12.5 fails next.
    EXPECT_NEAR(first.distance, 13, 1e-4f);
    EXPECT_FALSE(world.Raycast({0, 10, 0}, kDown, nullptr, 12.5f, 1u << 9)) << "out of reach";
}

TEST(PhysicsWorld, PlacementRaysFindTheFloorOnlyUnderneath) {
    // Four rays from height 5, length 10, on the floor layer, as placement checks cast them.
    PhysicsWorld world;
    constexpr int kFloor = 10;
    world.Add(At(ColliderShape::Box({}, {6, 0.2f, 6}), {0, 0, 0}, kFloor));
    auto valid = [&](glm::vec3 cursor, float r) {
        const glm::vec3 offsets[] = {{0, 0, r}, {0, 0, -r}, {-r, 0, 0}, {r, 0, 0}};
        RaycastHit hits[3];
        for (auto d : offsets) {
            // The floor ends 3 from its centre and one missed ray is enough to refuse. With r =
            // 1.5, a cursor at 1.4 puts its outer ray at 2.9 and passes; at 1.6 it lands at 3.1
            // and fails.
            if (world.RaycastNonAlloc({cursor.x + d.x, 5, cursor.z + d.z}, kDown, hits, 3, 10, 1u << kFloor) == 0) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(valid({0, 0, 0}, 1.5f));
    EXPECT_TRUE(valid({1.4f, 0, 0}, 1.5f));
    EXPECT_FALSE(valid({1.6f, 0, 0}, 1.5f));
    EXPECT_FALSE(valid({0, 0, 0}, 3.5f));
}

TEST(PhysicsWorld, TriggersReportEnterAndExitOncePerChange) {
    PhysicsWorld world;
    ColliderId zone = world.Add(At(ColliderShape::Box({}, {4, 4, 4}), {0, 0, 0}, 0, true));
    ColliderId walker = world.Add(At(ColliderShape::Capsule({}, 0.5f, 2), {5, 0, 0}));
    ColliderId wall = world.Add(At(ColliderShape::Box({}, {1, 1, 1}), {10, 0, 0}));

    EXPECT_TRUE(world.StepTriggers().empty());
    Pose pose;
    pose.position = {2.4f, 0, 0};  // capsule surface 0.1 inside the box
    world.SetPose(walker, pose);
    auto events = world.StepTriggers();
    ASSERT_EQ(events.size(), 1u);
    // The pair lists the collider added first as a, whichever of the two is the trigger; the
    // terrain test below has the solid ground in that place.
    EXPECT_EQ(events[0].a, zone);
    EXPECT_EQ(events[0].b, walker);
    EXPECT_TRUE(events[0].entered);
    EXPECT_TRUE(world.StepTriggers().empty()) << "staying inside reports nothing";

    pose.position = {2.6f, 0, 0};
    world.SetPose(walker, pose);
    events = world.StepTriggers();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].entered);

    // Solid against solid never triggers; a disabled trigger leaves with an exit.
    pose.position = {0, 0, 0};
    world.SetPose(wall, pose);
    world.SetPose(walker, pose);
    // Walker and wall each enter the zone. They also overlap one another, but that solid pair must
    // not add a third event.
    ASSERT_EQ(world.StepTriggers().size(), 2u);
    world.SetEnabled(zone, false);
    events = world.StepTriggers();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].entered);
    EXPECT_FALSE(events[1].entered);
}

TEST(PhysicsWorld, TriggerOverTerrainAndMesh) {
    PhysicsWorld world;
    ColliderId ground = world.Add(At(ColliderShape::HeightField(Slope(11, 0)), {-5, 0, -5}));
    // The ball's lowest point is at -0.1, just under the flat ground; raised to 0.6 it clears the
    // ground by 0.1 and the pair ends.
    ColliderId ball = world.Add(At(ColliderShape::Sphere({}, 0.5f), {0, 0.4f, 0}, 0, true));
    auto events = world.StepTriggers();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].a, ground);
    Pose up;
    up.position = {0, 0.6f, 0};
    world.SetPose(ball, up);
    ASSERT_EQ(world.StepTriggers().size(), 1u);

    // The sheet at 0.9 cuts the ball, which now spans 0.1 to 1.1, while the ground stays clear of
    // it, so one enter is expected.
    world.Add(At(ColliderShape::Mesh(Quad(1)), {0, 0.9f, 0}));
    ASSERT_EQ(world.StepTriggers().size(), 1u);
}

TEST(PhysicsWorld, MalformedShapeDataIsSkipped) {
    PhysicsWorld world;
    auto broken = std::make_shared<TriangleMeshData>();
    broken->vertices = {{0, 0, 0}};
    // Indices 1 and 2 point past the single vertex. Adding such a shape is accepted, but queries
    // must pass over it without reading beyond the array.
    broken->indices = {0, 1, 2};
    world.Add(At(ColliderShape::Mesh(broken), {}));
    world.Add(At(ColliderShape::HeightField(std::make_shared<HeightFieldData>()), {}));
    RaycastHit hits[2];
    EXPECT_EQ(world.RaycastNonAlloc({0, 5, 0}, kDown, hits, 2, 10), 0);
    EXPECT_EQ(world.RaycastNonAlloc({0, 5, 0}, {0, 0, 0}, hits, 2, 10), 0) << "no direction, no hits";
    // A sound sphere in the way, so that the NaN queries come back empty because of their input
    // and not for lack of a target.
    world.Add(At(ColliderShape::Sphere({}, 1), {}));
    const float nan = std::nanf("");
    EXPECT_EQ(world.SphereCastNonAlloc({nan, 0, 0}, 1, kDown, hits, 2, 10), 0);
    EXPECT_EQ(world.SphereCastNonAlloc({0, 5, 0}, 1, {0, nan, 0}, hits, 2, 10), 0);
    ColliderId found[2];
    EXPECT_EQ(world.OverlapSphereNonAlloc({0, 0, 0}, nan, found, 2), 0);
    EXPECT_TRUE(world.StepTriggers().empty());
}

TEST(PhysicsWorld, GridAnswersLikeAScanOfEverything) {
    // The same random scene in a fine grid and in one so coarse that every
    // query visits every collider must answer every query alike.
    std::mt19937 random(7);
    // The fixed seed gives the same scene on every run, so a failing query number can be
    // reproduced.
    std::uniform_real_distribution<float> spread(-60, 60), size(0.2f, 6);
    PhysicsWorld fine(4), coarse(1e6f);
    // A floor too wide for the grid's cells.
    fine.Add(At(ColliderShape::Box({}, {150, 1, 150}), {0, -3, 0}, 1));
    coarse.Add(At(ColliderShape::Box({}, {150, 1, 150}), {0, -3, 0}, 1));
    for (int i = 0; i < 400; ++i) {
        // Heights are squeezed to within 6 of zero, so the colliders lie spread over a plain
        // instead of filling a cube.
        glm::vec3 position{spread(random), spread(random) * 0.1f, spread(random)};
        ColliderShape shape = i % 3 == 0   ? ColliderShape::Sphere({}, size(random))
                              : i % 3 == 1 ? ColliderShape::Box({}, {size(random), size(random), size(random)})
                                           : ColliderShape::Capsule({}, size(random) * 0.3f, size(random), i % 2 * 2);
        ColliderDesc desc = At(shape, position, i % 4);
        desc.pose.rotation = glm::angleAxis(spread(random), glm::normalize(glm::vec3(1, 2, 3)));
        // One description goes to both worlds in the same order, which is what lets the ids be
        // compared directly later.
        fine.Add(desc);
        coarse.Add(desc);
    }
    for (int q = 0; q < 200; ++q) {
        glm::vec3 origin{spread(random), 5, spread(random)};
        glm::vec3 dir = glm::normalize(glm::vec3(spread(random), spread(random), spread(random)));
        // Odd queries are plain rays, even ones sphere casts; every fifth also narrows the mask to
        // layers 0 and 2.
        float radius = q % 2 ? 0.0f : 1.5f;
        std::uint32_t mask = q % 5 == 0 ? 0x5u : kAllLayers;
        RaycastHit a[16], b[16];
        int countA = fine.SphereCastNonAlloc(origin, radius, dir, a, 16, 80, mask);
        int countB = coarse.SphereCastNonAlloc(origin, radius, dir, b, 16, 80, mask);
        // Stops at the first differing count, since comparing the hits one by one would then pair
        // up unrelated entries.
        ASSERT_EQ(countA, countB) << "query " << q;
        for (int i = 0; i < countA; ++i) {
            EXPECT_EQ(a[i].colliderId, b[i].colliderId);
        }
        ColliderId oa[16], ob[16];
        ASSERT_EQ(fine.OverlapSphereNonAlloc(origin, 6, oa, 16, mask), coarse.OverlapSphereNonAlloc(origin, 6, ob, 16, mask));
    }
}

}  // namespace
}  // namespace engine
