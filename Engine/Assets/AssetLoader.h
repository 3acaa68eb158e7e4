#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Address.h"
#include "Engine/Assets/Asset.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Promise.h"
#include "Engine/Core/Ref.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// What a reader gets: the parsed address, the file's full path and bytes.
struct AssetSource {
    std::string address;
    std::string path;
    std::string subName;
    std::string bytes;
};

// A load in progress or done. Copies share the load; Release lets go of the
// asset (twice is harmless).
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(Promise<std::shared_ptr<Asset>> promise, std::function<void()> runNow)
        : _promise(std::move(promise)), _runNow(std::move(runNow)) {}

    bool IsDone() const { return _promise.IsCompleted(); }
    // The asset, or null while loading, after a failure or after Release.
    std::shared_ptr<T> Result() const {
        if (_released || !_promise.IsCompleted()) return nullptr;
        return std::dynamic_pointer_cast<T>(_promise.Result());
    }
    // Finishes the load now, on this frame, and returns the asset or null.
    std::shared_ptr<T> WaitForCompletion() {
        if (!_promise.IsCompleted() && _runNow) _runNow();
        return Result();
    }
    void OnCompleted(std::function<void(std::shared_ptr<T>)> callback) {
        auto promise = _promise;
        _promise.OnCompleted([promise, callback = std::move(callback)] {
            callback(std::dynamic_pointer_cast<T>(promise.Result()));
        });
    }
    void Release() { _released = true; }
    const Promise<std::shared_ptr<Asset>>& Completion() const { return _promise; }
    auto operator co_await() const { return _promise.operator co_await(); }

private:
    Promise<std::shared_ptr<Asset>> _promise;
    std::function<void()> _runNow;
    bool _released = false;
};

// Loads content by address from the content folder. Loads complete on a
// later frame (the completion runs on failure too, with nothing and a logged
// error); files of a kind are read by the reader registered for their
// extension; ".asset" files name a data type that some module registered.
class AssetLoader {
public:
    using Reader = std::function<std::shared_ptr<Asset>(const AssetSource& source, std::string& error)>;
    using DataReader =
        std::function<std::shared_ptr<Asset>(const nlohmann::json& data, const std::string& source, std::string& error)>;

    explicit AssetLoader(std::string contentRoot);
    ~AssetLoader();

    static AssetLoader& Current();
    static void Bind(AssetLoader* loader);
    // Readers that modules register once for every loader.
    static void RegisterReader(const std::string& extension, Reader reader);
    static void RegisterDataType(const std::string& typeName, DataReader reader);

    const std::string& ContentRoot() const { return _contentRoot; }
    // The full path of an address inside the content folder, or "" with `error`.
    std::string Resolve(const std::string& address, std::string& error) const;
    bool Exists(const std::string& address) const;
    bool ReadBytes(const std::string& address, std::string& out, std::string& error) const;

    template <class T = Asset>
    AssetHandle<T> LoadAsync(const std::string& address) {
        return AssetHandle<T>(Request(address), [this, address] { RunPendingFor(address); });
    }
    // Loads (or finds loaded) now; null with a logged error on failure.
    template <class T = Asset>
    std::shared_ptr<T> Load(const std::string& address) {
        auto asset = LoadNow(address);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) Log::Error("Asset \"" + address + "\" is not of the kind asked for");
        return typed;
    }
    std::shared_ptr<Asset> LoadNow(const std::string& address);
    // The same without logging: null with the reason in `error`.
    template <class T = Asset>
    std::shared_ptr<T> Load(const std::string& address, std::string& error) {
        auto asset = ReadAsset(address, error);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) error = "\"" + address + "\" is not of the kind asked for";
        return typed;
    }

    // Makes the objects of a template; completes on a later frame with the
    // new root, or an empty Ref (and a logged error) on failure.
    Promise<Ref<GameObject>> InstantiateAsync(const std::string& address, Transform* parent = nullptr);
    Promise<Ref<GameObject>> InstantiateAsync(const std::string& address, const glm::vec3& position,
                                              const glm::quat& rotation, Transform* parent = nullptr);
    Promise<Ref<GameObject>> InstantiateAsync(const AssetReference& reference, Transform* parent = nullptr) {
        return InstantiateAsync(reference.address, parent);
    }
    // The same, now.
    GameObject* InstantiateNow(const std::string& address, Transform* parent = nullptr);
    // Every instance holds its template while it lives. Releasing it through
    // its reference destroys it and lets go of the template; false (logged)
    // for an object that is no instance of that reference.
    bool ReleaseInstance(const AssetReference& reference, GameObject* instance);
    // Instances alive that hold a template.
    size_t HeldInstances() const;

    // Builds the objects of a scene file ("<name>.scene") into `scene`.
    bool ReadScene(const std::string& name, Scene& scene, std::string& error);
    // The same from the text of a scene file; `address` names it in errors.
    bool ReadSceneText(std::string_view bytes, const std::string& address, Scene& scene, std::string& error);

    // Completes loads asked for before this frame; the engine calls it once a frame.
    void ProcessPending();
    // Completes every waiting load with nothing, without reading it: a
    // completion callback that holds its own load (as most do) lets go of it
    // only once it has run or been dropped. The engine calls it as it shuts down.
    void AbandonPending();
    size_t CachedCount() const;

private:
    struct Pending {
        std::string address;
        Promise<std::shared_ptr<Asset>> promise;
        std::int64_t frame;
        std::function<void()> then;
        // Completes the caller's promise with nothing (instantiations).
        std::function<void()> abandon;
    };

    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };

    Promise<std::shared_ptr<Asset>> Request(const std::string& address);
    Promise<Ref<GameObject>> InstantiateLater(const std::string& address, Transform* parent, std::optional<Pose> pose);
    void RunPendingFor(const std::string& address);
    void Complete(Pending& pending);
    std::shared_ptr<Asset> ReadAsset(const std::string& address, std::string& error);
    GameObject* Instantiate(const std::string& address, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation);

    std::string _contentRoot;
    std::unordered_map<std::string, std::weak_ptr<Asset>> _cache;
    std::deque<Pending> _pending;
    struct Hold {
        Ref<GameObject> instance;
        std::shared_ptr<Asset> asset;
    };
    // By the instance's id; an instance destroyed some other way drops its
    // hold at the next frame's pass.
    std::unordered_map<std::uint64_t, Hold> _holds;
    void DropDeadHolds();
};

}  // namespace engine
