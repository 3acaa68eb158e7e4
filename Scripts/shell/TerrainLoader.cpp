/*
 * Streams ground chunks in and out around the player, using one map keyed by asset address that
 * holds an entry from the moment a load is asked for. FixedUpdate compares the chunk rectangles
 * with the player's and either calls Load or releases the instance; when the asset loader answers,
 * Landed fills in the entry or drops it. Reset empties the map and raises _generation, by which
 * Landed tells stale answers from current ones. The asset, position and dimension lists run in
 * parallel, and ChunkCount bounds each walk over them.
 */
#include "Scripts/shell/TerrainLoader.h"

#include <algorithm>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(TerrainLoader);

void TerrainLoader::Reflect(engine::TypeBuilder& type) {
    type.Field("TerrainAssets", &TerrainLoader::TerrainAssets)
        .Field("VisibleRectAroundPlayer", &TerrainLoader::VisibleRectAroundPlayer)
        .Field("_terrainPositions", &TerrainLoader::_terrainPositions)
        .Field("_terrainDimensions", &TerrainLoader::_terrainDimensions);
}

bool TerrainLoader::Overlaps(glm::vec2 chunkStart, glm::vec2 chunkSize, glm::vec2 player, glm::vec2 rectSize) {
    // chunkStart is the chunk's lowest corner, while player is the centre of its rectangle. With
    // the player at 0 and a size of 60, a chunk starting at 29 overlaps on that axis and one
    // starting at 30 does not.
    const glm::vec2 half = rectSize * 0.5f;
    return chunkStart.x < player.x + half.x && player.x - half.x < chunkStart.x + chunkSize.x &&
           chunkStart.y < player.y + half.y && player.y - half.y < chunkStart.y + chunkSize.y;
}

size_t TerrainLoader::ChunkCount() const {
    // The shortest list decides, so an index below the result is valid in all three: lengths 5, 5
    // and 4 give 4.
    const size_t count = std::min({TerrainAssets.size(), _terrainPositions.size(), _terrainDimensions.size()});
    if (!_warnedLists && (count != TerrainAssets.size() || count != _terrainPositions.size() ||
                          count != _terrainDimensions.size())) {
        engine::Log::Warning("TerrainLoader on \"" + GetGameObject().Name() +
                             "\": its chunk lists differ in length; only the first " + std::to_string(count) +
                             " chunks stream");
        // The flag limits the warning to one per component, although FixedUpdate asks for the
        // count again and again. The cast is needed because the method is const.
        const_cast<TerrainLoader*>(this)->_warnedLists = true;
    }
    return count;
}

// The navigation grid is made for all the ground this loader may bring, so
// a chunk joins tile by tile instead of rebuilding the world.
void TerrainLoader::Awake() {
    // Starts inside out, so the first chunk replaces both corners. With no chunks it stays that
    // way, and the test below skips CoverGround.
    engine::NavGroundRect ground{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (size_t i = 0; i < ChunkCount(); ++i) {
        const glm::vec2 start(_terrainPositions[i].x, _terrainPositions[i].z);
        ground.min = glm::min(ground.min, start);
        ground.max = glm::max(ground.max, start + _terrainDimensions[i]);
    }
    if (ground.min.x < ground.max.x) engine::NavigationSystem::Current().CoverGround(ground);
}

void TerrainLoader::OnEnable() { Reset(); }

void TerrainLoader::OnApplicationPause(bool paused) {
    if (paused) Reset();
}

void TerrainLoader::Reset() {
    // Raised before anything is released, so that loads still under way carry an older number when
    // they land.
    ++_generation;
    engine::AssetLoader& assets = engine::AssetLoader::Current();
    for (auto& [address, entry] : _terrainsLoaded) {
        // An entry still loading has no object to release; Landed releases it when it arrives.
        if (entry.object) assets.ReleaseInstance({address}, entry.object.Get());
    }
    // Cleared only after the loop, which needs the stored references to hand the instances back.
    _terrainsLoaded.clear();
    _failed.clear();
    // The children are copied to a list first, so destroying them cannot disturb the list being
    // walked. Whatever else hangs under this object is destroyed too.
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : GetTransform().Children()) children.push_back(&child->GetGameObject());
    for (engine::GameObject* child : children) engine::GameObject::Destroy(child);
}

// Prefers the player controller and falls back to the object tagged "Player". When neither exists,
// out is left untouched and must not be read.
bool TerrainLoader::PlayerPosition(glm::vec3& out) const {
    if (PlayerController* player = PlayerController::Instance()) {
        out = player->GetTransform().Position();
        return true;
    }
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Player")) {
        out = tagged->GetTransform().Position();
        return true;
    }
    return false;
}

void TerrainLoader::FixedUpdate() {
    glm::vec3 player;
    // Without a player nothing is loaded or released; the chunks stay as they are.
    if (!PlayerPosition(player)) return;
    const glm::vec2 at(player.x, player.z);
    const glm::vec2 rect(VisibleRectAroundPlayer.z, VisibleRectAroundPlayer.w);
    engine::AssetLoader& assets = engine::AssetLoader::Current();
    for (size_t i = 0; i < ChunkCount(); ++i) {
        const engine::AssetReference& reference = TerrainAssets[i];
        const bool visible =
            Overlaps({_terrainPositions[i].x, _terrainPositions[i].z}, _terrainDimensions[i], at, rect);
        auto found = _terrainsLoaded.find(reference.address);
        if (visible && found == _terrainsLoaded.end()) {
            if (!_failed.contains(reference.address)) Load(reference);
        } else if (!visible && found != _terrainsLoaded.end() && !found->second.loading) {
            // A chunk still loading stays until a later step finds it landed.
            if (found->second.object) assets.ReleaseInstance(reference, found->second.object.Get());
            // The loop runs over list indices, not over this map, so erasing here does not upset
            // it.
            _terrainsLoaded.erase(found);
        }
    }
}

void TerrainLoader::Load(const engine::AssetReference& reference) {
    // Entered before the request goes out, so the next physics step finds the chunk loading and
    // does not ask for it twice.
    _terrainsLoaded[reference.address] = Entry{};
    engine::Ref<TerrainLoader> self(this);
    // Copied now, because _generation may have moved on by the time the callback runs.
    const std::uint64_t generation = _generation;
    engine::Promise<engine::Ref<engine::GameObject>> load =
        engine::AssetLoader::Current().InstantiateAsync(reference, &GetTransform());
    load.OnCompleted([self, load, reference, generation] {
        if (self) {
            self->Landed(reference, generation, load.Result());
        } else if (load.Result()) {
            // The loader is gone, so nobody would own the new instance; it is handed straight
            // back.
            engine::AssetLoader::Current().ReleaseInstance(reference, load.Result().Get());
        }
    });
}

void TerrainLoader::Landed(const engine::AssetReference& reference, std::uint64_t generation,
                           const engine::Ref<engine::GameObject>& object) {
    auto found = _terrainsLoaded.find(reference.address);
    // For example, a chunk asked for in generation 3 lands after a reset made it 4: its instance
    // is released, and the entry of the newer request is left alone.
    if (generation != _generation || found == _terrainsLoaded.end()) {
        // Asked for before the last reset: the reset already asked again.
        if (object) engine::AssetLoader::Current().ReleaseInstance(reference, object.Get());
        return;
    }
    if (!object) {
        _terrainsLoaded.erase(found);
        // Without this mark FixedUpdate would find no entry and ask for the broken template again
        // at every step.
        _failed.insert(reference.address);
        return;
    }
    found->second.object = object;
    found->second.loading = false;
}

size_t TerrainLoader::LoadedCount() const {
    return static_cast<size_t>(std::count_if(_terrainsLoaded.begin(), _terrainsLoaded.end(),
                                             [](const auto& entry) { return !entry.second.loading; }));
}

// An entry is either loading or loaded, so the rest of the map is what is still loading; failed
// chunks have no entry and count in neither.
size_t TerrainLoader::LoadingCount() const { return _terrainsLoaded.size() - LoadedCount(); }

bool TerrainLoader::IsLoaded(const std::string& address) const {
    auto found = _terrainsLoaded.find(address);
    // False for an unknown address, a failed one and one still loading alike.
    return found != _terrainsLoaded.end() && !found->second.loading;
}
