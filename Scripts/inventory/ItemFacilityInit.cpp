/*
 * Lets one component at a time claim the start-up of the shared inventory system and relay its
 * events. Awake takes the claim or removes the component; Initialize then hands out the Start
 * task, which picks a catalog first and a data layer second. The claim lives in statics shared by
 * all instances, while subscriptions belong to each component and follow its enabling and
 * disabling.
 */
#include "Scripts/inventory/ItemFacilityInit.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/inventory/GameCatalog.h"

TEATIME_COMPONENT(ItemFacilityInit);

void ItemFacilityInit::Reflect(engine::TypeBuilder& type) {
    type.Field("m_DataLayerType", &ItemFacilityInit::m_DataLayerType)
        .Field("LocalPersistenceFilename", &ItemFacilityInit::LocalPersistenceFilename)
        .Field("m_CatalogAsset", &ItemFacilityInit::m_CatalogAsset)
        .Field("m_OverrideCatalogAsset", &ItemFacilityInit::m_OverrideCatalogAsset);
}

bool ItemFacilityInit::IsPlainFilename(const std::string& name) {
    // Any ".." inside the name is refused, so "a..b" fails as well, while "save-1.json" passes.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        // Slashes, backslashes and colons fall outside these ranges, so the name cannot add a
        // folder or drive to the path Start builds.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

void ItemFacilityInit::FreeStaleClaim() {
    ItemFacilityInit* claimer = s_Claimer.Get();
    // A claimer counts as gone once it or its game object is marked destroyed, even if the
    // reference still resolves.
    if (s_Initialized && (!claimer || claimer->IsDestroyed() || claimer->GetGameObject().IsDestroyed())) {
        s_Initialized = false;
        s_Claimer = {};
    }
}

void ItemFacilityInit::Awake() {
    // Must run before the flag is read, or a component of a newly loaded scene would remove itself
    // because of a claimer already being destroyed.
    FreeStaleClaim();
    if (s_Initialized) {
        // The whole object goes when this is its only component; otherwise just the component
        // goes, so its siblings survive.
        if (GetGameObject().Components().size() == 1) {
            engine::GameObject::Destroy(&GetGameObject());
        } else {
            engine::GameObject::Destroy(this);
        }
        return;
    }
    s_Initialized = true;
    s_Claimer = engine::Ref<ItemFacilityInit>(this);
    _claimed = true;
    RegisterEvents();
}

void ItemFacilityInit::OnEnable() {
    // A component that lost the claim in Awake must not relay events. For the claimer, a call that
    // follows Awake's own registration is a no-op.
    if (_claimed) RegisterEvents();
}

void ItemFacilityInit::OnDisable() { UnregisterEvents(); }

// The claim dies with its claimer, so the component of a scene loaded again
// starts the facility again instead of removing itself.
void ItemFacilityInit::OnDestroy() {
    UnregisterEvents();
    // By now FreeStaleClaim may have passed the claim to a newer component, and clearing it
    // without this comparison would take it from that one.
    if (_claimed && s_Claimer.Get() == this) {
        s_Initialized = false;
        s_Claimer = {};
    }
    _claimed = false;
}

void ItemFacilityInit::RegisterEvents() {
    // Keeps Awake and OnEnable from subscribing twice, which would raise each relayed event twice.
    if (m_EventsRegistered) return;
    m_EventsRegistered = true;
    engine::InventorySystem& facility = engine::InventorySystem::Instance();
    engine::Ref<ItemFacilityInit> self(this);
    _initialized = facility.OnInitialized().Subscribe(self, [self] { self->OnInitialized.Raise(); });
    _initializationFailed = facility.OnInitializationFailed().Subscribe(
        self, [self](const std::string& error) { self->OnInitializationFailed.Raise(error); });
    _willShutdown = facility.OnShuttingDown().Subscribe(self, [self] { self->OnWillShutdown.Raise(); });
    _shutdown = facility.OnShutDown().Subscribe(self, [self] { self->OnShutdown.Raise(); });
}

void ItemFacilityInit::UnregisterEvents() {
    if (!m_EventsRegistered) return;
    m_EventsRegistered = false;
    _initialized.Reset();
    _initializationFailed.Reset();
    _willShutdown.Reset();
    _shutdown.Reset();
}

// Gives the caller the task to run; an empty result means there is nothing to start.
std::optional<engine::Task<>> ItemFacilityInit::Initialize() {
    if (!s_Initialized || engine::InventorySystem::Instance().IsInitialized()) return std::nullopt;
    return Start(engine::Ref<ItemFacilityInit>(this));
}

void ItemFacilityInit::Uninitialize() {
    engine::InventorySystem& facility = engine::InventorySystem::Instance();
    if (s_Initialized && facility.IsInitialized()) facility.Shutdown();
}

// Logs and raises on this component's own event, for failures found before the facility is asked
// to start.
void ItemFacilityInit::Fail(const std::string& error) {
    engine::Log::Error("Item facility not started: " + error);
    OnInitializationFailed.Raise(error);
}

// Every early exit before the facility is called raises OnInitializationFailed, so a listener
// learns of the failure although the task itself returns nothing.
engine::Task<> ItemFacilityInit::Start(engine::Ref<ItemFacilityInit> self) {
    engine::ItemCatalog::Pointer catalog;
    if (self->m_OverrideCatalogAsset) {
        std::string text, error;
        const std::string& address = self->m_CatalogAsset.address;
        if (!engine::AssetLoader::Current().ReadBytes(address, text, error)) {
            self->Fail("catalog \"" + address + "\" not read: " + error);
            co_return;
        }
        auto parsed = engine::ItemCatalog::Parse(text, address);
        if (!parsed) {
            self->Fail(parsed.Error());
            co_return;
        }
        catalog = parsed.Value();
    } else {
        catalog = GameCatalog::Load();
        if (!catalog) {
            self->Fail("the game's item catalog could not be read");
            co_return;
        }
    }
    engine::InventorySystem& facility = engine::InventorySystem::Instance();
    // The memory layer is handled before the filename checks, since it needs no file and an empty
    // name does not matter to it.
    if (self->m_DataLayerType == DataLayerType::Memory) {
        facility.InitializeEmpty(catalog);
        co_return;
    }
    const std::string& name = self->LocalPersistenceFilename;
    if (name.empty()) {
        self->OnInitializationFailed.Raise(MissingFilename);
        co_return;
    }
    if (!IsPlainFilename(name)) {
        self->Fail("Local Persistence filename \"" + name + "\" is not a plain file name of the data folder.");
        co_return;
    }
    // The facility reports a refused file through its own failure event.
    facility.InitializeFromFile(catalog, engine::Application::PersistentDataPath() + "/" + name);
}
