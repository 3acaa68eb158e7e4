/*
 * Turns addresses into shared assets, object trees and scenes. A load goes through Resolve and
 * ReadBytes to a reader chosen by extension, or for JSON data by its "type", and the result is
 * remembered in a cache that does not keep it alive. Asynchronous requests wait in a queue stamped
 * with their frame until ProcessPending completes them or AbandonPending settles them empty.
 * Instances made from templates are held by instance id together with their template, which stays
 * loaded until the instance is released or found dead.
 */
#include "Engine/Assets/AssetLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Engine/Assets/JsonAsset.h"
#include "Engine/Assets/JsonText.h"
#include "Engine/Assets/ObjectBuilder.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"

namespace engine {

namespace {
// Not owned: Bind sets it, and the destructor clears it when the bound loader goes away.
AssetLoader* currentLoader = nullptr;
constexpr size_t MaxAssetBytes = 256u * 1024u * 1024u;

// The map is created on first call, so static initialisers in other files can register readers
// before this file's own statics are set up.
std::map<std::string, AssetLoader::Reader>& Readers() {
    static std::map<std::string, AssetLoader::Reader> readers;
    return readers;
}

std::map<std::string, AssetLoader::DataReader>& DataReaders() {
    static std::map<std::string, AssetLoader::DataReader> readers;
    return readers;
}

// Templates skip the "type" lookup. For other data an unregistered or missing type is no error:
// the JSON is handed out as a plain JsonAsset.
std::shared_ptr<Asset> ReadJsonKind(const AssetSource& source, std::string& error, bool isTemplate) {
    nlohmann::json data;
    if (!ParseJson(source.bytes, source.address, data, error)) return nullptr;
    if (isTemplate) return std::make_shared<TemplateAsset>(std::move(data));
    if (data.is_object() && data.contains("type") && data["type"].is_string()) {
        auto found = DataReaders().find(data["type"].get<std::string>());
        if (found != DataReaders().end()) return found->second(data, source.address, error);
    }
    return std::make_shared<JsonAsset>(std::move(data));
}
}  // namespace

AssetLoader::AssetLoader(std::string contentRoot) : _contentRoot(std::move(contentRoot)) {}

AssetLoader::~AssetLoader() {
    // Another loader may have been bound since, and destroying this one must not unbind it.
    if (currentLoader == this) currentLoader = nullptr;
}

AssetLoader& AssetLoader::Current() {
    if (!currentLoader) {
        // Made only if Current is called with nothing bound, and then stays current until Bind
        // replaces it. Bind(nullptr) brings it back on the next call.
        static AssetLoader fallback("Content");
        currentLoader = &fallback;
    }
    return *currentLoader;
}

void AssetLoader::Bind(AssetLoader* loader) { currentLoader = loader; }

void AssetLoader::RegisterReader(const std::string& extension, Reader reader) { Readers()[extension] = std::move(reader); }

void AssetLoader::RegisterDataType(const std::string& typeName, DataReader reader) {
    DataReaders()[typeName] = std::move(reader);
}

// Returns the canonical path on disk, or an empty string with the reason in error. The file itself
// need not exist.
std::string AssetLoader::Resolve(const std::string& address, std::string& error) const {
    Address parsed;
    if (!Address::Parse(address, parsed, error)) return "";
    // The text of an address stays inside the folder; a link inside it must
    // not lead out, so the check is made on the path the links lead to.
    namespace fs = std::filesystem;
    std::error_code code;
    fs::path root = fs::weakly_canonical(_contentRoot, code);
    // The second call would overwrite code, so it is skipped after a failure and the first error
    // survives to the message.
    fs::path resolved = code ? fs::path() : fs::weakly_canonical(fs::path(_contentRoot) / parsed.path, code);
    if (code) {
        error = "address " + QuoteText(address) + " refused: " + code.message() + " (content folder \"" +
                _contentRoot + "\")";
        return "";
    }
    // A root ending in a slash has an empty last element, which no path below it would match;
    // parent_path removes it.
    if (!root.has_filename()) root = root.parent_path();
    // Compares whole path elements rather than characters, so /data/Content is not taken for the
    // start of /data/Content2/a.png. Reaching root.end() means that every element of the root
    // matched. The root itself is refused too, as it names no file within.
    auto [rootEnd, ignored] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (rootEnd != root.end() || resolved == root) {
        error = "address " + QuoteText(address) + " refused: it leads out of the content folder \"" + _contentRoot +
                "\" through a link";
        return "";
    }
    return resolved.string();
}

// False covers a refused address, a missing file and a folder alike; the reason is dropped.
bool AssetLoader::Exists(const std::string& address) const {
    std::string error;
    std::string path = Resolve(address, error);
    std::error_code code;
    return !path.empty() && std::filesystem::is_regular_file(path, code);
}

bool AssetLoader::ReadBytes(const std::string& address, std::string& out, std::string& error) const {
    std::string path = Resolve(address, error);
    if (path.empty()) return false;
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "no content file for \"" + address + "\"";
        return false;
    }
    auto size = std::filesystem::file_size(path, code);
    // The size is checked before any byte is read, so an oversized file costs no memory. A file of
    // exactly MaxAssetBytes still passes.
    if (code || size > MaxAssetBytes) {
        error = "content file for \"" + address + "\" is unreadable or too large";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // A failed open sets the fail state without end of file, which is what this catches. An empty
    // file passes and gives an empty string.
    if (!file && !file.eof()) {
        error = "could not read \"" + address + "\"";
        return false;
    }
    out = bytes.str();
    return true;
}

// The cache is keyed by the full address, so two sub-assets of one file are separate entries. A
// hit returns before the address is parsed or the disk is touched.
std::shared_ptr<Asset> AssetLoader::ReadAsset(const std::string& address, std::string& error) {
    if (auto cached = _cache.find(address); cached != _cache.end()) {
        if (auto asset = cached->second.lock()) return asset;
    }
    Address parsed;
    if (!Address::Parse(address, parsed, error)) return nullptr;
    AssetSource source{address, _contentRoot + "/" + parsed.path, parsed.subName, {}};
    Address fileOnly{parsed.path, {}};
    if (!ReadBytes(parsed.path, source.bytes, error)) return nullptr;
    std::string extension = fileOnly.Extension();
    std::shared_ptr<Asset> asset;
    try {
        // Registered readers are asked first, so one registered for ".json" takes the place of the
        // built-in handling. An extension nobody claims yields the raw bytes.
        if (auto reader = Readers().find(extension); reader != Readers().end()) {
            asset = reader->second(source, error);
        } else if (extension == ".template") {
            asset = ReadJsonKind(source, error, true);
        } else if (extension == ".json" || extension == ".asset") {
            asset = ReadJsonKind(source, error, false);
        } else {
            asset = std::make_shared<BytesAsset>(std::move(source.bytes));
        }
    } catch (const nlohmann::json::exception& exception) {
        // Readers check what they read; one that missed a wrongly typed value
        // still fails this load alone, never the game.
        error = address + ": a value of the wrong kind (" + std::string(exception.what()) + ")";
        asset = nullptr;
    }
    if (!asset) {
        if (error.empty()) error = "could not be read";
        // Every refusal names the file, whichever reader gave it.
        if (error.find(parsed.path) == std::string::npos) error = address + ": " + error;
        return nullptr;
    }
    // The address is set before the asset is handed out, because ReleaseInstance compares it
    // later. The cache entry expires with the last owner, and the next load then overwrites it.
    asset->SetAddress(address);
    _cache[address] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetLoader::LoadNow(const std::string& address) {
    std::string error;
    auto asset = ReadAsset(address, error);
    if (!asset) Log::Error("Asset load failed: " + error);
    return asset;
}

// Queues even when the asset is cached, so the promise is not settled within this call.
Promise<std::shared_ptr<Asset>> AssetLoader::Request(const std::string& address) {
    Promise<std::shared_ptr<Asset>> promise;
    _pending.push_back(Pending{address, promise, Time::FrameCount(), {}, {}});
    return promise;
}

// An entry with then is an instantiation and settles its own promise; one without is a plain load.
void AssetLoader::Complete(Pending& pending) {
    if (pending.then) {
        pending.then();
        return;
    }
    pending.promise.TrySetResult(LoadNow(pending.address));
}

// Completes the first plain load of this address ahead of its turn and passes over instantiations.
void AssetLoader::RunPendingFor(const std::string& address) {
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->address == address && !it->then) {
            // Taken out of the queue before completing, because code run by the promise may queue
            // more and invalidate the iterator.
            Pending pending = std::move(*it);
            _pending.erase(it);
            Complete(pending);
            return;
        }
    }
}

void AssetLoader::DropDeadHolds() {
    std::erase_if(_holds, [](const auto& entry) { return !entry.second.instance; });
}

// Counts live instances only, since holds of dead ones stay in the map until ProcessPending sweeps
// them.
size_t AssetLoader::HeldInstances() const {
    size_t count = 0;
    for (const auto& [id, hold] : _holds) count += hold.instance ? 1 : 0;
    return count;
}

bool AssetLoader::ReleaseInstance(const AssetReference& reference, GameObject* instance) {
    if (!instance) return false;
    auto hold = _holds.find(instance->InstanceId());
    // The address must equal the template's as text, so an instance cannot be released through a
    // reference to another template. A destroyed instance whose hold still waits for the sweep is
    // refused as well.
    if (hold == _holds.end() || !hold->second.instance || hold->second.asset->Address() != reference.address) {
        Log::Warning("Release of \"" + instance->Name() + "\" refused: it is no instance of \"" + reference.address +
                     "\"");
        return false;
    }
    _holds.erase(hold);
    GameObject::Destroy(instance);
    return true;
}

void AssetLoader::ProcessPending() {
    if (!_holds.empty()) DropDeadHolds();
    std::int64_t frame = Time::FrameCount();
    // A request from frame 10 waits through frame 10 and runs in frame 11. Entries are appended in
    // order, so looking at the front is enough. Requests queued by a completion carry the current
    // frame, so they end the loop instead of prolonging it.
    while (!_pending.empty() && _pending.front().frame < frame) {
        Pending pending = std::move(_pending.front());
        _pending.pop_front();
        Complete(pending);
    }
}

void AssetLoader::AbandonPending() {
    // The queue is moved out first, so a request made by a settled promise lands in the member
    // queue and not in the one being walked.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& load : pending) {
        if (load.abandon) {
            load.abandon();
        } else {
            load.promise.TrySetResult(nullptr);
        }
    }
}

size_t AssetLoader::CachedCount() const {
    // Expired entries stay in the map until their address is loaded again, so this can be less
    // than the cache's size.
    size_t count = 0;
    for (auto& [address, asset] : _cache) {
        if (!asset.expired()) ++count;
    }
    return count;
}

// A null position or rotation leaves what the template gave the root. Without a parent the tree
// goes into the active scene, otherwise into the parent's scene.
GameObject* AssetLoader::Instantiate(const std::string& address, Transform* parent, const glm::vec3* position,
                                     const glm::quat* rotation) {
    auto asset = Load<TemplateAsset>(address);
    if (!asset) return nullptr;
    ObjectBuilder builder(*this, address);
    Scene* scene = parent ? parent->GetGameObject().GetScene() : SceneManager::Current().ActiveScene();
    GameObject* root = builder.BuildTree(asset->Data(), parent, scene);
    // The pose is applied between BuildTree and Finish, so the root already stands in place when
    // Finish runs.
    if (root && position) root->GetTransform().SetPosition(*position);
    if (root && rotation) root->GetTransform().SetRotation(*rotation);
    if (!root || !builder.Finish()) {
        if (root) builder.Finish();
        Log::Error("Could not instantiate \"" + address + "\": " + builder.FirstError());
        return nullptr;
    }
    // Recorded only after success. ReleaseInstance accepts just the instances listed here, and the
    // stored asset keeps the template loaded meanwhile.
    _holds[root->InstanceId()] = Hold{Ref<GameObject>(root), asset};
    return root;
}

GameObject* AssetLoader::InstantiateNow(const std::string& address, Transform* parent) {
    return Instantiate(address, parent, nullptr, nullptr);
}

Promise<Ref<GameObject>> AssetLoader::InstantiateLater(const std::string& address, Transform* parent,
                                                       std::optional<Pose> pose) {
    Promise<Ref<GameObject>> result;
    Ref<GameObject> parentRef(parent ? &parent->GetGameObject() : nullptr);
    // The parent may be destroyed while the request waits. This flag tells a lost parent from one
    // never given; without it the object would appear at the top of the active scene.
    bool hadParent = parent != nullptr;
    Pending pending{address, {}, Time::FrameCount(), {}, {}};
    pending.then = [this, address, result, parentRef, hadParent, pose]() mutable {
        if (hadParent && !parentRef) {
            Log::Warning("Instantiate of \"" + address + "\" skipped: its parent was destroyed");
            result.TrySetResult(Ref<GameObject>());
            return;
        }
        Transform* at = parentRef ? &parentRef->GetTransform() : nullptr;
        // These point into the lambda's own copy of the pose, which lives through the call.
        const glm::vec3* position = pose ? &pose->position : nullptr;
        const glm::quat* rotation = pose ? &pose->rotation : nullptr;
        result.TrySetResult(Ref<GameObject>(Instantiate(address, at, position, rotation)));
    };
    // Settles the promise with an empty reference when AbandonPending drops the request, so
    // whoever waits on it is still answered.
    pending.abandon = [result]() mutable { result.TrySetResult(Ref<GameObject>()); };
    _pending.push_back(std::move(pending));
    return result;
}

Promise<Ref<GameObject>> AssetLoader::InstantiateAsync(const std::string& address, Transform* parent) {
    // No pose is given, so the root keeps the one from its template.
    return InstantiateLater(address, parent, std::nullopt);
}

Promise<Ref<GameObject>> AssetLoader::InstantiateAsync(const std::string& address, const glm::vec3& position,
                                                       const glm::quat& rotation, Transform* parent) {
    return InstantiateLater(address, parent, Pose{position, rotation});
}

// The name comes without an extension: "Levels/One" reads "Levels/One.scene". Scenes bypass the
// cache, so each call reads the file again.
bool AssetLoader::ReadScene(const std::string& name, Scene& scene, std::string& error) {
    std::string address = name + ".scene";
    std::string bytes;
    if (!ReadBytes(address, bytes, error)) return false;
    return ReadSceneText(bytes, address, scene, error);
}

bool AssetLoader::ReadSceneText(std::string_view bytes, const std::string& address, Scene& scene, std::string& error) {
    nlohmann::json file;
    if (!ParseJson(bytes, address, file, error)) return false;
    ObjectBuilder builder(*this, address);
    bool built = builder.BuildScene(file, scene);
    // Finish runs even when BuildScene failed, which is why both results are stored before either
    // is tested.
    bool finished = builder.Finish();
    if (!built || !finished) {
        error = builder.FirstError();
        return false;
    }
    return true;
}

}  // namespace engine
