/*
 * Wires the parts of the conversation system together and keeps their order right when loading,
 * updating and shutting down. Panels are held by pointer, with the headless ones filling in
 * whenever no drawn panel is given, so the runner and the alerts are not handed a null panel from
 * here.
 */
#include "Engine/Dialogue/DialogueSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueSaveRecord.h"
#include "Engine/Dialogue/StoryStateLoader.h"

namespace engine {

DialogueSystem::DialogueSystem() {
    _runner.SetStandInPanels(&_headlessSubtitles, &_headlessMenu);
    _runner.SetDefaultSubtitlePanel(&_headlessSubtitles);
    _runner.SetDefaultResponseMenuPanel(&_headlessMenu);
    _alerts.SetStandInPanel(&_headlessAlerts);
    _alerts.SetPanel(&_headlessAlerts);
}

// Runs while all members still exist. The headless panels are declared after the runner and so are
// destroyed before it, which is why the conversation must end here.
DialogueSystem::~DialogueSystem() {
    _runner.Stop();
    _sequencer.StopAll();
}

// Conversation and sequences are stopped before the database they were started from is replaced.
void DialogueSystem::Initialize(DialogueDatabase database) {
    _runner.Stop();
    _sequencer.StopAll();
    _database = std::move(database);
    if (_database.Texts()) {
        _localization.SetTextTable(*_database.Texts());
    }
    StoryStateLoader::Load(_database, _lua, _quests);
    _initialized = true;
}

// The file is loaded completely before Initialize is called, so a failed load leaves the current
// database and any running conversation untouched.
bool DialogueSystem::InitializeFromFile(const std::string& path, std::string* error) {
    std::string why;
    auto database = DialogueDatabase::LoadFile(path, &why);
    if (!database) {
        Log::Error("Conversation database not loaded: " + why);
        if (error) {
            *error = why;
        }
        return false;
    }
    Initialize(std::move(*database));
    return true;
}

std::optional<ConversationModel> DialogueSystem::ModelFor(std::string_view title,
                                                          std::shared_ptr<DialogueParticipant> actor,
                                                          std::shared_ptr<DialogueParticipant> conversant) {
    return ConversationModel::For(_database, _lua, title, _localization.Language(), std::move(actor),
                                  std::move(conversant));
}

void DialogueSystem::SetDefaultSubtitlePanel(SubtitlePanel* panel) {
    _runner.SetDefaultSubtitlePanel(panel ? panel : &_headlessSubtitles);
}

void DialogueSystem::SetDefaultResponseMenuPanel(ResponseMenuPanel* panel) {
    _runner.SetDefaultResponseMenuPanel(panel ? panel : &_headlessMenu);
}

void DialogueSystem::SetAlertPanel(AlertPanel* panel) { _alerts.SetPanel(panel ? panel : &_headlessAlerts); }

std::string DialogueSystem::GatherSaveData() const { return DialogueSaveRecord::Gather(_lua, _quests); }

bool DialogueSystem::ApplySaveData(std::string_view record, std::string* error) {
    return DialogueSaveRecord::Apply(record, _database, _lua, _quests, error);
}

// Sequences advance first, so the runner works with this frame's sequence state rather than the
// last one's.
void DialogueSystem::Update(float deltaSeconds) {
    _sequencer.Update(deltaSeconds);
    _runner.Update();
    _alerts.Update(deltaSeconds);
}

}  // namespace engine
