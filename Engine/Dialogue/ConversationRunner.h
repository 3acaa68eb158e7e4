#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Dialogue/ConversationModel.h"
#include "Engine/Dialogue/ConversationState.h"

namespace engine {

class DialogueDatabase;
class DialogueLocalization;
class DialogueParticipant;
class DialoguePanel;
class LuaEnvironment;
class ResponseMenuPanel;
class Sequencer;
class SubtitlePanel;
struct DialogueMessage;

// Runs one conversation at a time: shows each line on the speaker's
// subtitle panel, plays its sequence, offers the actor's responses and
// sends the participants "OnConversationStart", "OnConversationLine",
// "OnConversationResponseMenu" and "OnConversationEnd".
//
// A line with text waits for Continue (or for its sequence's Continue()
// command); a line without text moves on when its sequence ends.
class ConversationRunner {
public:
    ConversationRunner(const DialogueDatabase& database, LuaEnvironment& lua, Sequencer& sequencer,
                       const DialogueLocalization& localization);
    ~ConversationRunner();

    void SetDefaultSubtitlePanel(SubtitlePanel* panel);
    void SetDefaultResponseMenuPanel(ResponseMenuPanel* panel);
    // The default panels, or the stand-ins once they are destroyed.
    SubtitlePanel* DefaultSubtitlePanel() const;
    ResponseMenuPanel* DefaultResponseMenuPanel() const;
    // What is shown on when a default panel is destroyed (the system's
    // headless panels), so a drawn panel that goes never leaves a dangling one.
    void SetStandInPanels(SubtitlePanel* subtitle, ResponseMenuPanel* menu);

    bool ConversationExists(std::string_view title) const;
    // Stops a running conversation first. False (and a log line) when the
    // title is unknown.
    bool Start(std::string_view title, std::shared_ptr<DialogueParticipant> actor,
               std::shared_ptr<DialogueParticipant> conversant);
    bool IsActive() const { return _active; }
    void Stop();
    // The next line; ignored while the response menu waits for a choice.
    void Continue();
    // Chooses a response of the open menu; false when there is none such.
    bool SelectResponse(size_t index);

    const std::string& CurrentTitle() const { return _title; }
    const DialogueEntry* CurrentEntry() const { return _active ? _state.Line.Entry : nullptr; }
    const Subtitle& CurrentSubtitle() const { return _state.Line; }
    std::shared_ptr<DialogueParticipant> CurrentSpeaker() const { return _active ? _state.Line.Speaker : nullptr; }
    std::shared_ptr<DialogueParticipant> Actor() const { return _actor; }
    std::shared_ptr<DialogueParticipant> Conversant() const { return _conversant; }
    bool IsResponseMenuOpen() const { return _menuOpen; }
    const std::vector<DialogueResponse>& CurrentResponses() const { return _menu; }

    // Checks whether the line's sequence has ended; call after the sequencer's update.
    void Update();

    // Show the actor's own chosen line before moving on (when it has text).
    bool ShowActorLines = true;
    // Move on when a line's sequence ends even when the line has text.
    bool AdvanceAfterSequence = false;

    Event<const DialogueResponse&> OnResponseSelected;
    Event<const std::string&> OnConversationStarted;
    Event<const std::string&> OnConversationEnded;

private:
    void Show(ConversationState state);
    void Advance();
    void OpenMenu();
    void End();
    void Send(std::string_view message, const DialogueMessage& payload);
    SubtitlePanel* SubtitlePanelFor(const Subtitle& line) const;
    ResponseMenuPanel* MenuPanel() const;
    void Remember(DialoguePanel* panel);
    void RequestAdvance();

    const DialogueDatabase& _database;
    LuaEnvironment& _lua;
    Sequencer& _sequencer;
    const DialogueLocalization& _localization;
    SubtitlePanel* _defaultSubtitle = nullptr;
    std::weak_ptr<void> _defaultSubtitleLife;
    ResponseMenuPanel* _defaultMenu = nullptr;
    std::weak_ptr<void> _defaultMenuLife;
    SubtitlePanel* _standInSubtitle = nullptr;
    ResponseMenuPanel* _standInMenu = nullptr;
    ResponseMenuPanel* _menuPanel = nullptr;
    std::weak_ptr<void> _menuPanelLife;
    // Choosers given to menus hold it weakly, so a menu outliving the runner
    // chooses nothing.
    std::shared_ptr<int> _life = std::make_shared<int>(0);

    bool _active = false;
    std::string _title;
    std::optional<ConversationModel> _model;
    ConversationState _state;
    std::vector<DialogueResponse> _menu;
    bool _menuOpen = false;
    std::shared_ptr<DialogueParticipant> _actor;
    std::shared_ptr<DialogueParticipant> _conversant;
    SubtitlePanel* _linePanel = nullptr;
    std::weak_ptr<void> _linePanelLife;
    std::vector<std::pair<DialoguePanel*, std::weak_ptr<void>>> _opened;
    int _sequence = 0;
    bool _waitingForSequence = false;
    unsigned _generation = 0;
    unsigned _lineToken = 0;
    int _autoSteps = 0;
    bool _pumping = false;
    bool _pendingAdvance = false;
    Subscription _continueRequests;
};

}  // namespace engine
