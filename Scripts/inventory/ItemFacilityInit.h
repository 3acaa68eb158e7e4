#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/FieldCodec.h"
#include "Engine/Core/Task.h"
#include "Engine/Inventory/ItemCatalog.h"

namespace engine {
class TypeBuilder;
}  // namespace engine

// Starts the item facility by itself, over a data layer in memory or in a
// local file of the data folder, and passes the facility's life-cycle
// events on. The game's own start-up does not use it (the save facade
// starts the facility from the save); one component claims the start-up at
// a time, and any other created while the claim stands removes itself.
class ItemFacilityInit : public engine::Component {
public:
    enum class DataLayerType { Memory = 0, LocalPersistence = 1 };
    // Its own file, never one of the game's saves.
    static constexpr const char* DefaultFilename = "ItemFacility.json";
    static constexpr const char* MissingFilename = "Local Persistence filename is not defined.";

    static void Reflect(engine::TypeBuilder& type);

    // A plain file name of the data folder: letters, digits, '.', '-' and
    // '_', not "." or "..". Anything else could lead the file elsewhere.
    static bool IsPlainFilename(const std::string& name);
    // One component has claimed the start-up.
    static bool Initialized() {
        FreeStaleClaim();
        return s_Initialized;
    }

    std::string LocalPersistenceFilename = DefaultFilename;

    DataLayerType GetDataLayerType() const { return m_DataLayerType; }
    const engine::AssetReference& CatalogAsset() const { return m_CatalogAsset; }

    engine::Event<> OnInitialized;
    engine::Event<const std::string&> OnInitializationFailed;
    engine::Event<> OnWillShutdown;
    engine::Event<> OnShutdown;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The routine that starts the facility; none when this start-up is not
    // claimed or the facility runs already.
    std::optional<engine::Task<>> Initialize();
    void Uninitialize();

private:
    engine::Task<> Start(engine::Ref<ItemFacilityInit> self);
    void RegisterEvents();
    void UnregisterEvents();
    void Fail(const std::string& error);

    DataLayerType m_DataLayerType = DataLayerType::LocalPersistence;
    engine::AssetReference m_CatalogAsset;
    bool m_OverrideCatalogAsset = false;
    bool m_EventsRegistered = false;
    // This component holds the claim and gives it back when destroyed.
    bool _claimed = false;
    engine::Subscription _initialized;
    engine::Subscription _initializationFailed;
    engine::Subscription _willShutdown;
    engine::Subscription _shutdown;

    static inline bool s_Initialized = false;
    // Who holds the claim: a claimer on its way out (destroyed, its scene
    // unloading) no longer holds it, though its OnDestroy comes at the end
    // of the frame, after the components of a scene loaded in its place woke.
    static inline engine::Ref<ItemFacilityInit> s_Claimer;
    static void FreeStaleClaim();
};
