/*
 * Runs navigation agents in a real engine, one frame at a time, on flat ground that is sometimes
 * cut by an obstacle. Helpers build the ground and the wall and step the engine until a path ends;
 * the tests then check positions, distances and logged warnings. Scene changes such as switching
 * off a wall or destroying the ground are followed by a step before their effect is checked. The
 * last test covers only the reading of settings from JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/TerrainCollider.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

class NavMeshAgents : public testing::Test {
protected:
    testing_support::TestEngine test;

    // Flat walkable ground from (-12, -6) to (12, 6).
    GameObject* Ground() {
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({-12, 0, -6});
        // Samples sit on the corners of the cells, so 25 by 13 of them span 24 by 12 units. From
        // the corner at (-12, -6) that reaches (12, 6).
        auto field = std::make_shared<HeightFieldData>();
        field->columns = 25;
        field->rows = 13;
        field->heights.assign(25 * 13, 0.0f);
        ground->AddComponent<TerrainCollider>()->SetHeightField(field);
        return ground;
    }
    GameObject* Wall() {
        GameObject* wall = GameObject::Create("Wall");
        // Centred at z -1 with a length of 10, the wall covers z from -6 to 4. It closes the
        // ground's lower edge and leaves a gap from 4 to 6 as the only way round.
        wall->GetTransform().SetPosition({0, 1, -1});
        wall->AddComponent<NavMeshObstacle>()->SetSize({1, 2, 10});
        return wall;
    }
    // Runs frames until the agent has no path; returns the seconds taken.
    float Walk(NavMeshAgent& agent, float limit, bool* crossedWall = nullptr) {
        float t = 0;
        for (; t < limit && agent.HasPath(); t += 1.0f / 30) {
            test.engine.Step(1.0 / 30);
            glm::vec3 p = agent.GetTransform().Position();
            // Matches the wall's footprint, half a unit either side of x 0 and up to z 4. The flag
            // is only ever set, so the caller must start it as false.
            if (crossedWall && std::abs(p.x) < 0.5f && p.z < 4) {
                *crossedWall = true;
            }
        }
        // If the agent never arrives this is at least the limit, which is why callers check for
        // less than the limit.
        return t;
    }
};

TEST_F(NavMeshAgents, WalkAroundTheObstacleToTheDestinationThenHaveNoPath) {
    Ground();
    GameObject* wall = Wall();
    GameObject* player = GameObject::Create("Player");
    player->GetTransform().SetPosition({-9, 0, 0});
    auto* agent = player->AddComponent<NavMeshAgent>();
    agent->SetUpdateRotation(false);

    // No frame has run since the ground was added, so the request itself must find a usable mesh.
    ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
    EXPECT_TRUE(agent->HasPath());
    bool crossed = false;
    EXPECT_LT(Walk(*agent, 20, &crossed), 20);
    EXPECT_FALSE(crossed);
    EXPECT_FALSE(agent->HasPath());
    glm::vec3 at = player->GetTransform().Position();
    EXPECT_NEAR(at.x, 9, 0.15f);
    EXPECT_NEAR(at.z, 0, 0.15f);
    EXPECT_EQ(player->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "rotation updates were off";

    // With the wall's object switched off the way back is straight.
    wall->SetActive(false);
    ASSERT_TRUE(agent->SetDestination({-9, 0, 0}));
    test.engine.Step(1.0 / 30);
    // Straight back from x 9 to -9 is 18 units. Going round the wall's end at z 4 would take at
    // least 19.7, well outside the tolerance, which covers the stopping error and one frame of
    // walking.
    EXPECT_NEAR(agent->RemainingDistance(), 18, 0.6f);
}

TEST_F(NavMeshAgents, SteeredByVelocityAndRefusedWithoutAMesh) {
    GameObject* player = GameObject::Create("Player");
    auto* agent = player->AddComponent<NavMeshAgent>();
    {
        // Scoped so that this warning cannot satisfy the same check after the ground is destroyed.
        testing_support::LogCapture log;
        EXPECT_FALSE(agent->SetDestination({3, 0, 0}));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no navigation mesh"));
        // An agent without a mesh must also get through a frame.
        test.engine.Step(1.0 / 30);
    }

    GameObject* ground = Ground();
    agent->Warp({0, 0, 0});
    agent->SetVelocity({agent->Speed(), 0, 0});
    // Thirty frames of 1/30 make one second, so the distance covered equals the speed.
    for (int i = 0; i < 30; ++i) {
        test.engine.Step(1.0 / 30);
    }
    EXPECT_NEAR(player->GetTransform().Position().x, agent->Speed(), 0.2f);
    EXPECT_EQ(agent->Velocity(), glm::vec3(agent->Speed(), 0, 0));

    agent->SetVelocity({0, 0, 0});
    // Move acts at once, without a frame in between, and is checked with the velocity at zero so
    // that nothing else shifts the agent.
    agent->Move({0, 0, 2});
    EXPECT_NEAR(player->GetTransform().Position().z, 2, 0.05f);

    // Unloading the ground leaves the agent standing, refusing destinations.
    GameObject::Destroy(ground);
    test.engine.Step(1.0 / 30);
    testing_support::LogCapture log;
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no navigation mesh"));

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    // The mesh is still gone here, but the warning must name the disabled agent as a reason.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not active"));
}

TEST_F(NavMeshAgents, TurnedObstacleCutsAlongItsOwnAxis) {
    Ground();
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    wall->AddComponent<NavMeshObstacle>()->SetSize({14, 2, 0.5f});
    // The obstacle has to be cut into the mesh by a frame before the mesh is queried.
    test.engine.Step(1.0 / 30);
    const NavMesh& mesh = NavigationSystem::Current().World().Mesh();
    // At 5 units the first point lies inside the wall's half length of 7. The second, 4 units out,
    // is far beyond its half thickness of 0.25.
    glm::vec3 along = wall->GetTransform().Right() * 5.0f, across = wall->GetTransform().Forward() * 4.0f;
    glm::vec3 onMesh;
    // FindNearest may answer with a point some way off, so a spot counts as free only when the
    // answer is within 0.3 of it, ignoring height.
    bool alongFree = mesh.FindNearest(along, 0.1f, onMesh) && glm::length(glm::vec2(onMesh.x - along.x, onMesh.z - along.z)) < 0.3f;
    bool acrossFree = mesh.FindNearest(across, 0.1f, onMesh) && glm::length(glm::vec2(onMesh.x - across.x, onMesh.z - across.z)) < 0.3f;
    EXPECT_FALSE(alongFree) << "the wall's length runs along its object's right";
    EXPECT_TRUE(acrossFree);
}

TEST_F(NavMeshAgents, NavigationSettingsComeCheckedFromTheProject) {
    testing_support::LogCapture log;
    // One valid value, one of the wrong type and one negative. The last two fall back to their
    // defaults with a warning each, which makes 2.
    NavMeshBuildSettings s = NavigationSystem::ReadSettings(
        nlohmann::json{{"agentRadius", 0.3}, {"agentHeight", "tall"}, {"cellSize", -2}});
    EXPECT_FLOAT_EQ(s.agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(s.agentHeight, NavMeshBuildSettings{}.agentHeight);
    EXPECT_FLOAT_EQ(s.cellSize, NavMeshBuildSettings{}.cellSize);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // Settings that are not an object at all give the defaults.
    EXPECT_FLOAT_EQ(NavigationSystem::ReadSettings(nlohmann::json::array()).agentRadius,
                    NavMeshBuildSettings{}.agentRadius);
}

}  // namespace
}  // namespace engine
