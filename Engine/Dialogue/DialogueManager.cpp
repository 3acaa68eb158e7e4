/*
 * Ties a DialogueSystem to the life of a component: Awake connects it to scene objects, quest
 * listeners, panels and the database, Update advances it by the frame time, and OnDestroy stops
 * it. Most public calls forward to the system, turning GameObjects into participants on the way in
 * and back into GameObjects on the way out. Failed loads are logged and reported to the caller,
 * and a database already in use stays in place. Where a call checks for a system and finds none,
 * it does nothing or returns an empty, false or fallback value.
 */
#include "Engine/Dialogue/DialogueManager.h"

#include <algorithm>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/GameObjectParticipant.h"
#include "Engine/Dialogue/PanelTemplate.h"

namespace engine {

TEATIME_COMPONENT(DialogueManager);

namespace {
Ref<DialogueManager> instance;
}  // namespace

void DialogueManager::Reflect(TypeBuilder& type) {
    type.Field("Database", &DialogueManager::_databaseAddress)
        .Field("SubtitlePanelTemplate", &DialogueManager::_subtitleTemplate)
        .Field("ResponseMenuTemplate", &DialogueManager::_menuTemplate)
        .Field("AlertPanelTemplate", &DialogueManager::_alertTemplate)
        .Message("OnSequencerMessage", &DialogueManager::SendSequencerMessage);
}

DialogueManager* DialogueManager::Instance() { return instance.Get(); }

void DialogueManager::Awake() {
    // The first manager keeps the role. A later one still gets its own system and panels below,
    // but Instance does not return it.
    if (instance && instance.Get() != this) {
        Log::Warning("A second conversation manager on " + GetGameObject().Name() + "; the first one stays current");
    } else {
        instance = Ref<DialogueManager>(this);
    }
    // The member initializer already makes a system, so this acts only when the pointer is null.
    if (!_system) {
        _system = std::make_unique<DialogueSystem>();
    }
    // Names are looked up among the scene's objects when the sequencer asks, not when the resolver
    // is set.
    _system->GetSequencer().SetResolver([](std::string_view name) -> std::shared_ptr<DialogueParticipant> {
        return GameObjectParticipant::For(GameObject::Find(name));
    });
    HookQuestEvents();
    MakePanels();
    // A database handed to Initialize before Awake wins over the configured address. Loading comes
    // last, so the resolver, quest events and panels are already in place.
    if (!_databaseAddress.empty() && !IsInitialized()) {
        LoadDatabase(_databaseAddress);
    }
}

void DialogueManager::Update() {
    if (_system) {
        _system->Update(Time::DeltaTime());
    }
}

void DialogueManager::OnDestroy() {
    // A second manager being destroyed must leave the reference to the live first one alone.
    if (instance.Get() == this || !instance.Alive()) {
        instance.Reset();
    }
    // The quest subscriptions and listeners go before the conversation is stopped, so a quest
    // change raised while stopping is no longer passed on.
    _questStateChanges.Reset();
    _questEntryChanges.Reset();
    _questListeners.clear();
    // The system is stopped here but not freed, because Lua code may be what is destroying this
    // object.
    if (_system) {
        _system->Conversations().Stop();
        _system->GetSequencer().StopAll();
        _system->Alerts().HideAlert();
    }
    for (auto& panel : _madePanels) {
        GameObject::Destroy(panel);
    }
    _madePanels.clear();
}

void DialogueManager::MakePanels() {
    // Clearing the earlier panels first keeps a repeated call from leaving two sets under this
    // object.
    for (auto& panel : _madePanels) {
        GameObject::Destroy(panel);
    }
    _madePanels.clear();
    Transform* parent = &GetTransform();
    Ref<GameObject> made;
    // An empty template name skips that panel and leaves the system's setting for it as it was.
    // The variable made is reused, so each panel's object is stored before the next one is
    // created.
    if (!_subtitleTemplate.empty()) {
        _system->SetDefaultSubtitlePanel(
            PanelTemplate::Make<SubtitlePanel>(_subtitleTemplate, parent, "subtitle panel", made));
        _madePanels.push_back(made);
    }
    if (!_menuTemplate.empty()) {
        _system->SetDefaultResponseMenuPanel(
            PanelTemplate::Make<ResponseMenuPanel>(_menuTemplate, parent, "response menu", made));
        _madePanels.push_back(made);
    }
    if (!_alertTemplate.empty()) {
        _system->SetAlertPanel(PanelTemplate::Make<AlertPanel>(_alertTemplate, parent, "alert panel", made));
        _madePanels.push_back(made);
    }
}

// The Lua state goes with the component's memory at the end of the frame, not
// in OnDestroy: content that destroys the manager may still be running in it.
DialogueManager::~DialogueManager() = default;

bool DialogueManager::LoadDatabase(const std::string& address) {
    std::string text;
    std::string error;
    if (!AssetLoader::Current().ReadBytes(address, text, error)) {
        Log::Error("Conversation database " + address + " not loaded: " + error);
        return false;
    }
    auto database = DialogueDatabase::Parse(text, &error);
    if (!database) {
        Log::Error("Conversation database " + address + " is malformed: " + error);
        return false;
    }
    // Warnings do not stop the load. They are logged before the database is moved into the system
    // below.
    for (auto& warning : database->Warnings()) {
        Log::Warning(address + ": " + warning);
    }
    Initialize(std::move(*database));
    return true;
}

void DialogueManager::Initialize(DialogueDatabase database) {
    if (_system) {
        _system->Initialize(std::move(database));
    }
}

// Only reads and parses: the table is returned to the caller and the running system is not
// touched. A malformed table is logged and returned as an empty optional.
std::optional<TextTable> DialogueManager::LoadTextTable(const std::string& address) {
    std::string text;
    std::string error;
    if (!AssetLoader::Current().ReadBytes(address, text, error)) {
        Log::Error("Text table " + address + " not loaded: " + error);
        return std::nullopt;
    }
    auto table = TextTable::Parse(text, &error);
    if (!table) {
        Log::Error("Text table " + address + " is malformed: " + error);
    }
    return table;
}

std::shared_ptr<DialogueParticipant> DialogueManager::ParticipantOf(GameObject* object) const {
    return GameObjectParticipant::For(object);
}

bool DialogueManager::ConversationExists(const std::string& title) const {
    return _system && _system->Conversations().ConversationExists(title);
}

bool DialogueManager::StartConversation(const std::string& title, GameObject* actor, GameObject* conversant) {
    if (!_system) {
        return false;
    }
    auto actorParticipant = ParticipantOf(actor);
    // When one object plays both roles, both sides share a single participant instead of two
    // adapters for the same object.
    auto conversantParticipant = conversant == actor ? actorParticipant : ParticipantOf(conversant);
    return _system->Conversations().Start(title, actorParticipant, conversantParticipant);
}

bool DialogueManager::IsConversationActive() const { return _system && _system->Conversations().IsActive(); }

void DialogueManager::StopConversation() {
    if (_system) {
        _system->Conversations().Stop();
    }
}

void DialogueManager::ContinueConversation() {
    if (_system) {
        _system->Conversations().Continue();
    }
}

bool DialogueManager::SelectResponse(size_t index) { return _system && _system->Conversations().SelectResponse(index); }

namespace {
// Gives null both for a null participant and for one that is not backed by a GameObject, since
// dynamic_cast yields null in either case.
GameObject* ObjectOf(const std::shared_ptr<DialogueParticipant>& participant) {
    auto* adapted = dynamic_cast<GameObjectParticipant*>(participant.get());
    return adapted ? adapted->Object() : nullptr;
}
}  // namespace

GameObject* DialogueManager::CurrentActor() const {
    return _system && IsConversationActive() ? ObjectOf(_system->Conversations().Actor()) : nullptr;
}

GameObject* DialogueManager::CurrentConversant() const {
    return _system && IsConversationActive() ? ObjectOf(_system->Conversations().Conversant()) : nullptr;
}

GameObject* DialogueManager::CurrentSpeaker() const {
    return _system ? ObjectOf(_system->Conversations().CurrentSpeaker()) : nullptr;
}

std::optional<ConversationModel> DialogueManager::ModelFor(const std::string& title, GameObject* actor,
                                                           GameObject* conversant) {
    if (!_system) {
        return std::nullopt;
    }
    return _system->ModelFor(title, ParticipantOf(actor), ParticipantOf(conversant));
}

void DialogueManager::SendSequencerMessage(const std::string& message) {
    if (_system) {
        _system->GetSequencer().SendSequencerMessage(message);
    }
}

void DialogueManager::ShowAlert(const std::string& key, float seconds) {
    if (_system) {
        _system->Alerts().ShowAlert(key, seconds);
    }
}

void DialogueManager::HideAlert() {
    if (_system) {
        _system->Alerts().HideAlert();
    }
}

// Without a system the key itself is returned, the same fallback DialogueLocalization uses for a
// missing text.
std::string DialogueManager::GetLocalizedText(const std::string& key) const {
    return _system ? _system->Localization().GetText(key) : key;
}

void DialogueManager::HookQuestEvents() {
    _questStateChanges = _system->Quests().OnQuestStateChange.Subscribe(
        [this](const std::string& quest) { NotifyQuestListeners("OnQuestStateChange", quest); });
    _questEntryChanges = _system->Quests().OnQuestEntryStateChange.Subscribe([this](const std::string& quest, int entry) {
        // The message carries only the quest name, so the entry is stored before notifying. For
        // entry 2 of a quest, a listener reads that quest and 2 from LastEntryChange while
        // handling the message.
        _lastEntryChange = {quest, entry};
        NotifyQuestListeners("OnQuestEntryStateChange", quest);
    });
}

void DialogueManager::AddQuestListener(GameObject* listener) {
    if (listener) {
        // Removing first means an object added twice is notified once, though it moves to the end
        // of the order.
        RemoveQuestListener(listener);
        _questListeners.emplace_back(listener);
    }
}

void DialogueManager::RemoveQuestListener(GameObject* listener) {
    // Dead references are dropped along with the requested one, so the list is pruned on every add
    // or remove.
    std::erase_if(_questListeners, [listener](const Ref<GameObject>& known) {
        return !known.Alive() || known.Get() == listener;
    });
}

void DialogueManager::NotifyQuestListeners(const std::string& message, const std::string& quest) {
    // Iterates over a copy, because a handler may add or remove listeners and so invalidate
    // iterators into the member list. A listener removed midway still gets this message, one added
    // midway waits for the next, and one whose object is gone is skipped.
    auto listeners = _questListeners;
    for (auto& listener : listeners) {
        if (GameObject* object = listener.Get()) {
            object->SendMessage(message, MessageArg(quest));
        }
    }
}

std::string DialogueManager::GatherSaveData() const { return _system ? _system->GatherSaveData() : std::string(); }

bool DialogueManager::ApplySaveData(const std::string& record, std::string* error) {
    if (!_system) {
        // The caller may pass no error string, so it is checked before being written.
        if (error) {
            *error = "the conversation manager is destroyed";
        }
        return false;
    }
    return _system->ApplySaveData(record, error);
}

}  // namespace engine
