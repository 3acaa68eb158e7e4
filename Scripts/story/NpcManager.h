#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Scripts/story/CharacterStatesObject.h"

namespace engine {
class Scene;
class TypeBuilder;
}  // namespace engine

class NpcBehaviour;

// The one keeper of the villagers. Once the saved game is applied it makes
// every villager of `Npcs` from its template; it follows which content
// scenes are loaded and picks each villager's state after a scene load,
// half a second after the last of a burst of quest or item changes, and when
// a villager leaves the camera's view. Conversations started by name pass
// through here so that they wait for the villagers' states after a load.
class NpcManager : public engine::Component {
public:
    static constexpr const char* Tag = "NpcManager";
    static constexpr float DelayedUpdateSeconds = 0.5f;

    static void Reflect(engine::TypeBuilder& type);

    // The cached manager, else the one on the object tagged "NpcManager".
    static NpcManager* Instance();

    std::vector<std::shared_ptr<CharacterStatesObject>> Npcs;

    bool NpcsUpdatedAfterLoad() const { return _npcsUpdatedAfterLoad; }
    bool Initiated() const { return _initiated; }
    const std::set<std::string>& ActiveScenes() const { return _activeScenes; }
    // The made villager of that name, or none.
    NpcBehaviour* ActiveNpc(const std::string& name) const;

    // Returns at once; the conversation starts once the villagers have
    // their states after the latest scene load. An unknown name does nothing.
    void StartConversationWith(const std::string& npc);
    // A made villager's current state ("" for none), else the saved one.
    std::string GetNpcState(const std::string& npc) const;
    void UpdateNpcs() { UpdateNpcs(false); }
    void UpdateNpcs(bool skipCameraCheck);
    void UpdateNpcsDelayed();
    const CharacterStatesObject::State* FindValidState(const CharacterStatesObject& npc) const;
    void SetNpcState(const CharacterStatesObject& npc, const CharacterStatesObject::State* state, bool skipCameraCheck);
    void SetNpcState(const std::string& npc, const std::string& state);
    void BecameInvisible(NpcBehaviour& activeNpc);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> StartUp();
    engine::Task<> RunStartUp();
    void CreateNpc(const std::shared_ptr<CharacterStatesObject>& asset);
    engine::Task<> AddNpc(std::shared_ptr<CharacterStatesObject> asset, engine::Ref<NpcBehaviour> npc);
    void NpcFailed(const CharacterStatesObject& asset, const std::string& why);
    engine::Task<> SceneLoaded(std::string scene);
    engine::Task<> WaitAndStartConversation(std::string npc);
    void DelayedUpdate() { UpdateNpcs(false); }

    static NpcManager* _instance;

    std::map<std::string, engine::Ref<NpcBehaviour>> _activeNpcs;
    std::set<std::string> _activeScenes;
    bool _initiated = false;
    bool _npcsUpdatedAfterLoad = false;
    // Villagers made and initialised, or given up with a logged error.
    size_t _npcsDone = 0;
    std::set<std::string> _namesTaken;
    engine::Subscription _sceneLoaded;
    engine::Subscription _sceneUnloaded;
    engine::Subscription _questChange;
    engine::Subscription _inventoryChange;
};
