#pragma once

namespace engine {

// How the walkable surface is turned into a navigation mesh. The agent's
// size and reach come from the project settings; the voxel sizes trade
// build time against how closely the mesh hugs the ground.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    int tileSize = 64;  // cells along one side of a tile
    int maxObstacles = 256;

    // Replaces out-of-range values with the defaults, so content cannot
    // ask for a mesh that would take forever or crash the builder.
    NavMeshBuildSettings Sanitised() const;
};

}  // namespace engine
