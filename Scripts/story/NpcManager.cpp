/*
 * Creates the villagers listed in Npcs and keeps each in the state that fits the loaded scenes and
 * the story. Start-up waits for the save data, loads the villagers side by side, then subscribes
 * to quest and inventory changes and sets _initiated, before which no general update runs. Scene
 * loads and unloads maintain _activeScenes, which FindValidState reads together with the states'
 * Lua conditions. A scene load updates the villagers after short waits, whereas quest and
 * inventory changes go through one delayed call. Conversations started by name wait until the
 * update after a load has settled.
 */
#include "Scripts/story/NpcManager.h"

#include <exception>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/story/ActorFields.h"
#include "Scripts/story/NpcBehaviour.h"
#include "Scripts/story/QuestTracker.h"
#include "Scripts/story/SequencerCommandCallPlayer.h"

TEATIME_COMPONENT(NpcManager);

NpcManager* NpcManager::_instance = nullptr;

namespace {

// Interval at which the waiting tasks look at their flags again.
constexpr double StepSeconds = 0.1;
constexpr double SettleSeconds = 0.3;

}  // namespace

// UpdateNpcs is overloaded, so the cast picks the version without arguments. "DelayedUpdate" must
// match the string UpdateNpcsDelayed passes to Invoke.
void NpcManager::Reflect(engine::TypeBuilder& type) {
    type.Field("Npcs", &NpcManager::Npcs)
        .Message("UpdateNpcs", static_cast<void (NpcManager::*)()>(&NpcManager::UpdateNpcs))
        .Message("DelayedUpdate", &NpcManager::DelayedUpdate);
}

// Only a successful search is remembered; after a null result the next call searches by tag again.
NpcManager* NpcManager::Instance() {
    if (_instance) return _instance;
    if (engine::GameObject* object = engine::GameObject::FindWithTag(Tag)) {
        _instance = object->GetComponent<NpcManager>();
    }
    return _instance;
}

// Null for an unknown name and also for a villager that has since been destroyed, so callers test
// one thing.
NpcBehaviour* NpcManager::ActiveNpc(const std::string& name) const {
    auto found = _activeNpcs.find(name);
    return found == _activeNpcs.end() ? nullptr : found->second.Get();
}

void NpcManager::Awake() {
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
        SequencerCommandCallPlayer::Register(manager->System().GetSequencer());
    } else {
        engine::Log::Warning("NpcManager: no conversation system; sequences cannot call the player over");
    }
    engine::Ref<NpcManager> self(this);
    auto& scenes = engine::SceneManager::Current();
    _sceneLoaded = scenes.SceneLoaded.Subscribe([self](engine::Scene& scene, engine::LoadSceneMode) {
        if (self) self->StartTask(self->SceneLoaded(scene.Name()));
    });
    _sceneUnloaded = scenes.SceneUnloaded.Subscribe([self](engine::Scene& scene) {
        // Uses the same name form as the insert in SceneLoaded, otherwise the erase would miss.
        // Villagers are not updated here; they pick the change up at the next update.
        if (self) self->_activeScenes.erase(SceneNames::Name(scene.Name()));
    });
}

void NpcManager::Start() { StartTask(StartUp()); }

void NpcManager::OnDestroy() {
    // Another manager may hold the slot, and destroying this one must not clear it.
    if (_instance == this) _instance = nullptr;
    _sceneLoaded.Reset();
    _sceneUnloaded.Reset();
    _questChange.Reset();
    _inventoryChange.Reset();
}

engine::Task<> NpcManager::StartUp() {
    try {
        co_await RunStartUp();
    } catch (const std::exception& exception) {
        // After a failure _initiated stays false, so UpdateNpcs keeps returning early.
        engine::Log::Error(std::string("The villagers' start-up failed: ") + exception.what());
    }
}

engine::Task<> NpcManager::RunStartUp() {
    engine::Ref<NpcManager> self(this);
    while (self && !SceneController::SaveDataInitialized) co_await engine::Delay{StepSeconds};
    if (!self) co_return;
    // The calls only start the loads. The wait below ends when _npcsDone reaches the size of Npcs,
    // so left-out entries must count too: of 5 entries with one null and one repeated name, 2 are
    // counted without loading and 3 once they are set up.
    for (const std::shared_ptr<CharacterStatesObject>& asset : Npcs) CreateNpc(asset);
    while (self && self->_npcsDone < self->Npcs.size()) co_await engine::Delay{StepSeconds};
    if (!self) co_return;
    while (self && !(QuestTracker::Instance() && InventoryNotificationUI::Instance())) {
        co_await engine::Delay{StepSeconds};
    }
    co_await engine::Delay{StepSeconds};
    if (!self) co_return;
    _questChange = QuestTracker::Instance()->OnQuestChange.Subscribe([self] {
        if (self) self->UpdateNpcsDelayed();
    });
    _inventoryChange = InventoryNotificationUI::Instance()->OnInventoryChange.Subscribe([self] {
        if (self) self->UpdateNpcsDelayed();
    });
    // Set last, since it lets UpdateNpcs work and releases the SceneLoaded tasks that have been
    // waiting for start-up.
    _initiated = true;
}

// A villager that cannot be made is counted as done, with an error, so the
// others come up all the same.
void NpcManager::NpcFailed(const CharacterStatesObject& asset, const std::string& why) {
    engine::Log::Error("Villager " + asset.Name + " is left out: " + why);
    ++_npcsDone;
}

void NpcManager::CreateNpc(const std::shared_ptr<CharacterStatesObject>& asset) {
    if (!asset) {
        ++_npcsDone;
        engine::Log::Error("A villager of the manager has no states");
        return;
    }
    // Names are the keys of _activeNpcs, so they must be unique; the first entry in the list keeps
    // the name.
    if (!_namesTaken.insert(asset->Name).second) return NpcFailed(*asset, "another villager has the same name");
    engine::Ref<NpcManager> self(this);
    // Arguments, not captures: the task's frame keeps its own copies.
    StartTask([](engine::Ref<NpcManager> manager, std::shared_ptr<CharacterStatesObject> npc) -> engine::Task<> {
        engine::Ref<engine::GameObject> made;
        try {
            made = co_await engine::AssetLoader::Current().InstantiateAsync(npc->TemplateAddress,
                                                                            &manager->GetGameObject().GetTransform());
        } catch (const std::exception& exception) {
            if (manager) manager->NpcFailed(*npc, exception.what());
            co_return;
        }
        if (!manager) co_return;
        if (!made) co_return manager->NpcFailed(*npc, "its template \"" + npc->TemplateAddress + "\" did not load");
        engine::Ref<NpcBehaviour> behaviour(made->GetComponent<NpcBehaviour>());
        if (!behaviour) {
            // Removes the instance just made, which would otherwise stay in the scene without a
            // villager component.
            engine::GameObject::Destroy(made);
            co_return manager->NpcFailed(*npc, "its template has no villager component");
        }
        co_await manager->AddNpc(npc, behaviour);
    }(self, asset));
}

engine::Task<> NpcManager::AddNpc(std::shared_ptr<CharacterStatesObject> asset, engine::Ref<NpcBehaviour> npc) {
    engine::Ref<NpcManager> self(this);
    // States already set on the template win over the manager's asset.
    if (!npc->StatesObject) npc->StatesObject = asset;
    co_await npc->Init();
    if (!self) co_return;
    // Entered only after Init, so ActiveNpc does not hand out a villager that is still being set
    // up. One destroyed during Init is not entered, but is still counted so start-up can go on.
    if (npc) _activeNpcs[asset->Name] = npc;
    ++_npcsDone;
}

engine::Task<> NpcManager::SceneLoaded(std::string scene) {
    engine::Ref<NpcManager> self(this);
    const engine::Scene* own = GetGameObject().GetScene();
    // The manager's own scene is not counted as a place for villagers. Both names are reduced to
    // the same form before comparing.
    if (own && SceneNames::Name(own->Name()) == SceneNames::Name(scene)) co_return;
    _activeScenes.insert(SceneNames::Name(scene));
    // Holds back WaitAndStartConversation until this load's update and the settling time are over.
    _npcsUpdatedAfterLoad = false;
    while (self && !self->_initiated) co_await engine::Delay{StepSeconds};
    co_await engine::Delay{StepSeconds};
    if (!self) co_return;
    UpdateNpcs(true);
    co_await engine::Delay{SettleSeconds};
    if (self) _npcsUpdatedAfterLoad = true;
}

void NpcManager::StartConversationWith(const std::string& npc) { StartTask(WaitAndStartConversation(npc)); }

// Takes the name by value because the task outlives the caller's string. The villager is looked up
// after the wait, and if there is none, nothing starts.
engine::Task<> NpcManager::WaitAndStartConversation(std::string npc) {
    engine::Ref<NpcManager> self(this);
    while (self && !self->_npcsUpdatedAfterLoad) co_await engine::Delay{StepSeconds};
    if (!self) co_return;
    if (NpcBehaviour* villager = ActiveNpc(npc)) villager->StartConversation();
}

// A living villager answers for itself, with an empty string when it has no state. For others the
// state comes from the actor's stored fields.
std::string NpcManager::GetNpcState(const std::string& npc) const {
    auto found = _activeNpcs.find(npc);
    if (found != _activeNpcs.end() && found->second) {
        const std::string* state = found->second->CurrentState();
        return state ? *state : std::string();
    }
    return ActorFields(npc).State();
}

void NpcManager::UpdateNpcs(bool skipCameraCheck) {
    if (!_initiated) return;
    engine::Log::Info("updating npc states from NpcManager");
    for (const std::shared_ptr<CharacterStatesObject>& asset : Npcs) {
        if (!asset) continue;
        // The state may be null when nothing fits, and it is passed on to the villager all the
        // same.
        SetNpcState(*asset, FindValidState(*asset), skipCameraCheck);
    }
}

void NpcManager::UpdateNpcsDelayed() {
    // Each change restarts the delay, so a burst of three close together leads to one update,
    // timed from the last.
    CancelInvoke("DelayedUpdate");
    Invoke("DelayedUpdate", DelayedUpdateSeconds);
}

const CharacterStatesObject::State* NpcManager::FindValidState(const CharacterStatesObject& npc) const {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    // Searched from the back, so the later entry wins: if the second and third of three states
    // both fit, the third is taken.
    for (auto state = npc.States.rbegin(); state != npc.States.rend(); ++state) {
        const std::string& scene = state->SceneOrWorld();
        // Content names scenes without folder as a rule; only others need the copy.
        const bool plain = scene.find_first_of("/.") == std::string::npos;
        // "Farm" is looked up directly, while "Scenes/Farm" contains a slash and goes through
        // SceneNames::Name first.
        if (!(plain ? _activeScenes.contains(scene) : _activeScenes.contains(SceneNames::Name(scene)))) continue;
        // Empty conditions fit at once. Without a dialogue manager no other state can match.
        if (state->Conditions.empty() || (manager && manager->System().Lua().IsTrue(state->Conditions))) {
            // Points into the asset's own list, so it must not be used after the asset is gone.
            return &*state;
        }
    }
    return nullptr;
}

void NpcManager::SetNpcState(const CharacterStatesObject& npc, const CharacterStatesObject::State* state,
                             bool skipCameraCheck) {
    if (NpcBehaviour* villager = ActiveNpc(npc.Name)) villager->SetState(state, skipCameraCheck);
}

void NpcManager::SetNpcState(const std::string& npc, const std::string& state) {
    NpcBehaviour* villager = ActiveNpc(npc);
    if (!villager) {
        engine::Log::Error("Trying to change state on unloaded npc");
        return;
    }
    if (!villager->StatesObject) return;
    // Neither scene nor conditions are checked here, so the next general update may choose another
    // state. An unknown state name changes nothing.
    if (const auto* found = villager->StatesObject->Find(state)) villager->SetState(found, false);
}

void NpcManager::BecameInvisible(NpcBehaviour& activeNpc) {
    if (!activeNpc.StatesObject) return;
    const CharacterStatesObject::State* pick = FindValidState(*activeNpc.StatesObject);
    const std::string* current = activeNpc.CurrentState();
    // Compared by name, so a villager already in the right state is not set again. When no state
    // fits, the null pick goes on to SetState.
    if (pick && current && pick->Name == *current) return;
    activeNpc.SetState(pick, false);
}
