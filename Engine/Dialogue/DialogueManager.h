#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Dialogue/DialogueSystem.h"

namespace engine {

class GameObject;
class TypeBuilder;

// The conversation system's manager: the component that owns the system
// (and its Lua state) for as long as it lives. Destroying its object, as
// the return to the title does, destroys both. "Database" names the
// database's content address; it is loaded when the component wakes.
class DialogueManager : public Component {
public:
    static void Reflect(TypeBuilder& type);
    // The live manager, or none.
    static DialogueManager* Instance();

    DialogueManager() = default;
    ~DialogueManager() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool IsInitialized() const { return _system && _system->IsInitialized(); }
    // Loads a database by content address; false (and a log line) when it
    // cannot be read or is malformed.
    bool LoadDatabase(const std::string& address);
    void Initialize(DialogueDatabase database);
    // Loads a text table asset by content address.
    static std::optional<TextTable> LoadTextTable(const std::string& address);
    DialogueSystem& System() { return *_system; }

    bool ConversationExists(const std::string& title) const;
    bool StartConversation(const std::string& title, GameObject* actor, GameObject* conversant);
    bool IsConversationActive() const;
    void StopConversation();
    void ContinueConversation();
    bool SelectResponse(size_t index);
    GameObject* CurrentActor() const;
    GameObject* CurrentConversant() const;
    GameObject* CurrentSpeaker() const;
    std::optional<ConversationModel> ModelFor(const std::string& title, GameObject* actor, GameObject* conversant);

    // Sequences waiting for `message` go on. Also answered as the message
    // "OnSequencerMessage" with the name as argument.
    void SendSequencerMessage(const std::string& message);
    void ShowAlert(const std::string& key, float seconds = DialogueAlerts::DefaultSeconds);
    void HideAlert();
    std::string GetLocalizedText(const std::string& key) const;

    // Objects that get "OnQuestStateChange" (quest name) and
    // "OnQuestEntryStateChange" (quest name; the entry in LastEntryChange).
    void AddQuestListener(GameObject* listener);
    void RemoveQuestListener(GameObject* listener);
    const std::pair<std::string, int>& LastEntryChange() const { return _lastEntryChange; }

    std::string GatherSaveData() const;
    bool ApplySaveData(const std::string& record, std::string* error = nullptr);

private:
    void MakePanels();
    void HookQuestEvents();
    void NotifyQuestListeners(const std::string& message, const std::string& quest);
    std::shared_ptr<DialogueParticipant> ParticipantOf(GameObject* object) const;

    std::string _databaseAddress;
    std::string _subtitleTemplate;
    std::string _menuTemplate;
    std::string _alertTemplate;
    std::vector<Ref<GameObject>> _madePanels;
    std::unique_ptr<DialogueSystem> _system = std::make_unique<DialogueSystem>();
    std::vector<Ref<GameObject>> _questListeners;
    std::pair<std::string, int> _lastEntryChange;
    Subscription _questStateChanges;
    Subscription _questEntryChanges;
};

}  // namespace engine
