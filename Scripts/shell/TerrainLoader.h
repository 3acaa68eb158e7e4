#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class TypeBuilder;
}  // namespace engine

// Keeps only the ground chunks near the player in memory. At every physics
// step it loads, as its own children, the chunks whose rectangles overlap a
// rectangle centred on the player, and releases the loaded ones that no
// longer do. Loads are never waited for. Enabling it and pausing the app
// drop everything; the next physics step builds up again around the player.
class TerrainLoader : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    // One template per chunk.
    std::vector<engine::AssetReference> TerrainAssets;
    // (x, y, width, height); only the width (along world x) and the height
    // (along world z) count.
    glm::vec4 VisibleRectAroundPlayer{0, 0, 60, 60};

    // Strict on both axes: ground that only touches the player's rectangle
    // along an edge is not visible.
    static bool Overlaps(glm::vec2 chunkStart, glm::vec2 chunkSize, glm::vec2 player, glm::vec2 rectSize);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

    // The chunks loaded and in loading now, for the views that show them.
    size_t LoadedCount() const;
    size_t LoadingCount() const;
    bool IsLoaded(const std::string& address) const;

private:
    struct Entry {
        engine::Ref<engine::GameObject> object;  // none while loading
        bool loading = true;
    };

    void Reset();
    void Load(const engine::AssetReference& reference);
    void Landed(const engine::AssetReference& reference, std::uint64_t generation,
                const engine::Ref<engine::GameObject>& object);
    bool PlayerPosition(glm::vec3& out) const;
    size_t ChunkCount() const;

    std::vector<glm::vec3> _terrainPositions;
    std::vector<glm::vec2> _terrainDimensions;
    std::unordered_map<std::string, Entry> _terrainsLoaded;
    // A reset starts a new generation: a load asked for before it that lands
    // after it is released at once instead of standing beside its reload.
    std::uint64_t _generation = 0;
    // Chunks whose template failed: not asked for again until the next reset.
    std::unordered_set<std::string> _failed;
    bool _warnedLists = false;
};
