#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Dialogue/ConversationModel.h"
#include "Engine/Dialogue/ConversationRunner.h"
#include "Engine/Dialogue/DialogueAlerts.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueLocalization.h"
#include "Engine/Dialogue/HeadlessAlertPanel.h"
#include "Engine/Dialogue/HeadlessResponseMenuPanel.h"
#include "Engine/Dialogue/HeadlessSubtitlePanel.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/Dialogue/Sequencer.h"

namespace engine {

class AlertPanel;
class DialogueParticipant;
class ResponseMenuPanel;
class SubtitlePanel;

// The whole conversation and quest system without game objects: database,
// Lua, quests, localisation, sequencer, conversations and alerts. The
// manager component owns one; tests use it alone. Until drawn panels are
// given it shows everything on headless panels that record it.
class DialogueSystem {
public:
    DialogueSystem();
    ~DialogueSystem();
    DialogueSystem(const DialogueSystem&) = delete;
    DialogueSystem& operator=(const DialogueSystem&) = delete;

    // Loads the database and its initial story state; may be called again
    // with another database (a running conversation is stopped).
    void Initialize(DialogueDatabase database);
    bool InitializeFromFile(const std::string& path, std::string* error = nullptr);
    bool IsInitialized() const { return _initialized; }
    const DialogueDatabase& Database() const { return _database; }

    LuaEnvironment& Lua() { return _lua; }
    QuestLog& Quests() { return _quests; }
    DialogueLocalization& Localization() { return _localization; }
    Sequencer& GetSequencer() { return _sequencer; }
    ConversationRunner& Conversations() { return _runner; }
    DialogueAlerts& Alerts() { return _alerts; }

    // The state of a conversation as it would start now, without starting it.
    std::optional<ConversationModel> ModelFor(std::string_view title, std::shared_ptr<DialogueParticipant> actor = nullptr,
                                              std::shared_ptr<DialogueParticipant> conversant = nullptr);

    // Drawn panels replace the headless ones; nullptr goes back to them.
    void SetDefaultSubtitlePanel(SubtitlePanel* panel);
    void SetDefaultResponseMenuPanel(ResponseMenuPanel* panel);
    void SetAlertPanel(AlertPanel* panel);
    HeadlessSubtitlePanel& HeadlessSubtitles() { return _headlessSubtitles; }
    HeadlessResponseMenuPanel& HeadlessMenu() { return _headlessMenu; }
    HeadlessAlertPanel& HeadlessAlerts() { return _headlessAlerts; }

    std::string GatherSaveData() const;
    bool ApplySaveData(std::string_view record, std::string* error = nullptr);

    // One frame: sequences, the running conversation, alerts.
    void Update(float deltaSeconds);

private:
    DialogueDatabase _database;
    LuaEnvironment _lua;
    QuestLog _quests{_lua};
    DialogueLocalization _localization;
    Sequencer _sequencer;
    ConversationRunner _runner{_database, _lua, _sequencer, _localization};
    DialogueAlerts _alerts{_localization};
    HeadlessSubtitlePanel _headlessSubtitles;
    HeadlessResponseMenuPanel _headlessMenu;
    HeadlessAlertPanel _headlessAlerts;
    bool _initialized = false;
};

}  // namespace engine
