#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "Engine/Navigation/NavMesh.h"

class dtCrowd;

namespace engine {

using NavAgentId = std::uint32_t;
using NavObstacleId = std::uint32_t;

struct NavAgentParams {
    float speed = 3.5f;
    float acceleration = 40.0f;
    // The agent counts as arrived this close to the end of its path.
    float stoppingDistance = 0.1f;
    bool avoidOthers = true;
};

enum class NavObstacleShape { Box, Capsule };

// An obstacle stands upright: a box turned only about y, or a capsule seen as
// a cylinder. Agents keep their radius away from it.
struct NavObstacleDesc {
    NavObstacleShape shape = NavObstacleShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float yawRadians = 0;  // box
    float radius = 0.5f;   // capsule
    float height = 2.0f;   // capsule
    bool enabled = true;
    bool operator==(const NavObstacleDesc&) const = default;
};

// Agents and obstacles on one navigation mesh, steered by a Detour crowd.
// Agents and obstacles outlive the mesh: a rebuild puts them back on the new
// one, and without a mesh they stand still and refuse destinations with a
// log line.
class NavigationWorld {
public:
    NavigationWorld();
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    bool Build(const NavMeshSource& source, const NavMeshBuildSettings& settings, const NavGroundRect& cover = {});
    // Builds one tile of the mesh again (NavMesh::RebuildTile). Agents on it
    // stay where they stand and go on to their destinations; agents whose
    // paths crossed it plan again.
    bool RebuildTile(const NavMeshSource& source, NavMesh::TileCoord tile);
    void ClearMesh();
    bool HasMesh() const { return _mesh.Ready(); }
    const NavMesh& Mesh() const { return _mesh; }

    NavAgentId AddAgent(glm::vec3 position, const NavAgentParams& params = {});
    void RemoveAgent(NavAgentId id);
    // A disabled agent leaves the crowd, keeps its position and loses its path.
    void SetAgentEnabled(NavAgentId id, bool enabled);
    bool SetDestination(NavAgentId id, glm::vec3 target);
    // True from a successful SetDestination until arrival, ResetPath, Warp,
    // a velocity write or a path that can no longer be followed.
    bool HasPath(NavAgentId id) const;
    void ResetPath(NavAgentId id);
    float RemainingDistance(NavAgentId id) const;
    glm::vec3 Velocity(NavAgentId id) const;
    // Steers the agent at this velocity from now on; drops any path.
    void SetVelocity(NavAgentId id, glm::vec3 velocity);
    float Speed(NavAgentId id) const;
    void SetSpeed(NavAgentId id, float speed);
    glm::vec3 Position(NavAgentId id) const;
    bool IsOnNavMesh(NavAgentId id) const;
    // Moves the agent by `offset` along the surface at once, stopping at the mesh's edge.
    void Move(NavAgentId id, glm::vec3 offset);
    // Places the agent at the mesh point nearest to `position`; drops any path.
    bool Warp(NavAgentId id, glm::vec3 position);

    NavObstacleId AddObstacle(const NavObstacleDesc& desc);
    void SetObstacle(NavObstacleId id, const NavObstacleDesc& desc);
    void SetObstacleEnabled(NavObstacleId id, bool enabled);
    void RemoveObstacle(NavObstacleId id);

    // Applies obstacle changes, then moves every agent by `seconds`.
    void Update(float seconds);

private:
    struct Agent {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 destination{0.0f};
        NavAgentParams params;
        int crowdIndex = -1;
        bool enabled = true;
        bool hasPath = false;
    };
    struct Obstacle {
        NavObstacleDesc desc;
        NavObstacleRef ref = 0;
    };

    Agent* FindAgent(NavAgentId id);
    const Agent* FindAgent(NavAgentId id) const;
    void Join(Agent& agent);
    void Leave(Agent& agent);
    void Place(Obstacle& obstacle);
    void Lift(Obstacle& obstacle);
    void ApplyParams(const Agent& agent);
    void StopPath(Agent& agent);
    void ResetCrowd();
    void Reseat(Agent& agent, NavAgentId id);

    // Every agent stood still through the last step and nothing changed since.
    bool _settled = false;
    bool Nearest(glm::vec3 point, unsigned& polyRef, glm::vec3& onMesh) const;

    NavMesh _mesh;
    dtCrowd* _crowd = nullptr;
    std::unordered_map<NavAgentId, Agent> _agents;
    std::unordered_map<NavObstacleId, Obstacle> _obstacles;
    NavAgentId _nextAgent = 1;
    NavObstacleId _nextObstacle = 1;
};

}  // namespace engine
