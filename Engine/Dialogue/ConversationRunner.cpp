/*
 * Drives a conversation as a loop of states: Show() puts up a line and plays its sequence, and
 * RequestAdvance() moves on through Advance() to the next line, the menu or End(). Automatic steps
 * run in one flat loop, while SelectResponse() shows the chosen line directly. Handlers, panels
 * and sequences may call back into the runner at many points, so code that has called out compares
 * _generation (raised by Start() and End()) and, in Show(), _lineToken with the values it noted
 * before. Update() has to be called regularly, or lines that wait for their sequence to end stay
 * where they are.
 */
#include "Engine/Dialogue/ConversationRunner.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueLocalization.h"
#include "Engine/Dialogue/DialogueParticipant.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Dialogue/ResponseMenuPanel.h"
#include "Engine/Dialogue/Sequencer.h"
#include "Engine/Dialogue/SubtitlePanel.h"

namespace engine {

namespace {
// Lines that move on by themselves in a row; more is a loop in the content.
constexpr int maxAutoSteps = 1000;
}  // namespace

ConversationRunner::ConversationRunner(const DialogueDatabase& database, LuaEnvironment& lua, Sequencer& sequencer,
                                       const DialogueLocalization& localization)
    : _database(database), _lua(lua), _sequencer(sequencer), _localization(localization) {
    _continueRequests = _sequencer.OnContinueRequested.Subscribe([this] { Continue(); });
}

ConversationRunner::~ConversationRunner() = default;

// The panel is held as a plain pointer beside a weak copy of its life token, and Usable() is given
// both before the pointer is followed. A null panel gets an empty token.
void ConversationRunner::SetDefaultSubtitlePanel(SubtitlePanel* panel) {
    _defaultSubtitle = panel;
    _defaultSubtitleLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
}

void ConversationRunner::SetDefaultResponseMenuPanel(ResponseMenuPanel* panel) {
    _defaultMenu = panel;
    _defaultMenuLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
}

void ConversationRunner::SetStandInPanels(SubtitlePanel* subtitle, ResponseMenuPanel* menu) {
    _standInSubtitle = subtitle;
    _standInMenu = menu;
}

SubtitlePanel* ConversationRunner::DefaultSubtitlePanel() const {
    return DialoguePanel::Usable(_defaultSubtitle, _defaultSubtitleLife) ? _defaultSubtitle : _standInSubtitle;
}

ResponseMenuPanel* ConversationRunner::DefaultResponseMenuPanel() const {
    return DialoguePanel::Usable(_defaultMenu, _defaultMenuLife) ? _defaultMenu : _standInMenu;
}

bool ConversationRunner::ConversationExists(std::string_view title) const {
    return _database.ConversationByTitle(title) != nullptr;
}

bool ConversationRunner::Start(std::string_view title, std::shared_ptr<DialogueParticipant> actor,
                               std::shared_ptr<DialogueParticipant> conversant) {
    // The model is built before the running conversation is stopped, so an unknown title leaves
    // that one untouched. The participants are copied here because they are moved into the members
    // further down.
    auto model = ConversationModel::For(_database, _lua, title, _localization.Language(), actor, conversant);
    if (!model) {
        Log::Warning("No conversation titled '" + std::string(title) + "'");
        return false;
    }
    if (_active) {
        Log::Info("Conversation '" + _title + "' is stopped to start '" + std::string(title) + "'");
        Stop();
    }
    _model = std::move(model);
    _active = true;
    _title = std::string(title);
    _actor = std::move(actor);
    _conversant = std::move(conversant);
    _menu.clear();
    _menuOpen = false;
    // A start made by a handler inside the advance loop keeps the count, so conversations that
    // keep restarting one another still reach the step limit.
    if (!_pumping) {
        _autoSteps = 0;
    }
    // Handlers of the two start notices may stop this conversation or start another, and either
    // raises _generation. The first line must not be shown then, yet the result stays true because
    // this conversation did start.
    unsigned generation = ++_generation;

    DialogueMessage start{_actor ? _actor->ObjectName() : std::string(), _actor};
    Send("OnConversationStart", start);
    if (generation != _generation) {
        return true;
    }
    OnConversationStarted.Raise(_title);
    if (generation != _generation) {
        return true;
    }
    Show(_model->FirstState(true));
    return true;
}

void ConversationRunner::Show(ConversationState state) {
    unsigned generation = _generation;
    // Tells this line from a later one of the same conversation: a handler that calls Continue()
    // outside the advance loop shows the next line before the call below returns.
    unsigned token = ++_lineToken;
    _state = std::move(state);
    const DialogueEntry* entry = _state.Line.Entry;
    if (entry) {
        _lua.SetSimStatus(entry->ConversationId, entry->Id, "WasDisplayed");
    }
    _waitingForSequence = false;
    // A line without text skips the panel and the "OnConversationLine" message, and leaves an
    // earlier subtitle standing.
    bool hasText = !_state.Line.Text.empty();
    std::string sequence = _state.Line.Sequence;
    if (hasText) {
        SubtitlePanel* panel = SubtitlePanelFor(_state.Line);
        // Only a change of panel hides the old subtitle. On the same panel the new line goes
        // straight to ShowSubtitle().
        if (_linePanel != panel && DialoguePanel::Usable(_linePanel, _linePanelLife)) {
            _linePanel->HideSubtitle();
        }
        _linePanel = panel;
        _linePanelLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
        if (panel) {
            Remember(panel);
            panel->Open();
            panel->ShowSubtitle(_state.Line);
        }
        DialogueMessage payload{_actor ? _actor->ObjectName() : std::string(), _actor, &_state.Line};
        Send("OnConversationLine", payload);
        if (generation != _generation || token != _lineToken) {
            return;
        }
    }
    if (!sequence.empty()) {
        int id = _sequencer.Play(sequence, _state.Line.Speaker, _state.Line.Listener);
        if (generation != _generation || token != _lineToken) {
            // The line was left while its sequence started (a Continue() in it).
            _sequencer.Stop(id);
            return;
        }
        // Stored only once the line is known to be still current, since Advance(), End() and
        // Update() take _sequence as the sequence of the shown line.
        _sequence = id;
        _waitingForSequence = _sequencer.IsPlaying(id);
    }
    // With AdvanceAfterSequence set, a line with text but no sequence still waits for Continue().
    // A line without text moves on at once when nothing is playing, otherwise Update() moves it
    // on.
    if (!_waitingForSequence && (!hasText || (AdvanceAfterSequence && !sequence.empty()))) {
        RequestAdvance();
    }
}

void ConversationRunner::RequestAdvance() {
    // Moving on may ask to move on again (a line without text, a Continue()
    // command, a handler): those requests queue here and run one after the
    // other, never nested, and a content loop is cut off.
    _pendingAdvance = true;
    if (_pumping) {
        return;
    }
    _pumping = true;
    while (_pendingAdvance && _active) {
        _pendingAdvance = false;
        // The 1000th step still runs and the 1001st stops the conversation.
        if (++_autoSteps > maxAutoSteps) {
            Log::Error("Conversation '" + _title + "' keeps moving on by itself (a loop in its lines?); stopped");
            // Cleared before Stop(), because a handler told of the end may start a new
            // conversation, which then needs a loop and a step count of its own.
            _pumping = false;
            Stop();
            return;
        }
        Advance();
    }
    _pendingAdvance = false;
    _pumping = false;
}

void ConversationRunner::Advance() {
    if (!_active || !_model) {
        return;
    }
    if (_waitingForSequence) {
        _waitingForSequence = false;
        _sequencer.Stop(_sequence);
    }
    // Lines of the conversant win over a menu: with one NPC response and three PC responses the
    // NPC line is said and no menu opens.
    if (!_state.NpcResponses.empty()) {
        Show(_model->FollowingState(_state.NpcResponses.front(), true));
    } else if (!_state.PcResponses.empty()) {
        OpenMenu();
    } else {
        End();
    }
}

void ConversationRunner::OpenMenu() {
    _menu = _state.PcResponses;
    _menuOpen = true;
    for (auto& response : _menu) {
        int conversation = response.Entry->ConversationId;
        // Only an untouched entry is raised to "WasOffered", so one already marked "WasDisplayed"
        // keeps that status.
        if (_lua.GetSimStatus(conversation, response.Entry->Id) == "Untouched") {
            _lua.SetSimStatus(conversation, response.Entry->Id, "WasOffered");
        }
    }
    if (ResponseMenuPanel* panel = MenuPanel()) {
        Remember(panel);
        _menuPanel = panel;
        _menuPanelLife = panel->LifeToken();
        // The chooser may outlive the runner, so the weak token is tested first, before `this` is
        // touched. The generation then refuses a choice from the menu of an earlier conversation.
        std::weak_ptr<int> runner = _life;
        unsigned generation = _generation;
        panel->SetChooser([this, runner, generation](size_t index) {
            return !runner.expired() && generation == _generation && SelectResponse(index);
        });
        panel->Open();
        panel->ShowResponses(_state.Line, _menu);
    }
    DialogueMessage payload{_actor ? _actor->ObjectName() : std::string(), _actor, &_state.Line, &_menu};
    Send("OnConversationResponseMenu", payload);
}

void ConversationRunner::Continue() {
    if (!_active || _menuOpen) {
        return;
    }
    // Outside the loop this is a new request from the player or a sequence, so the count starts
    // again. Inside it the count goes on, or a line whose sequence continues at once could loop
    // for ever.
    if (!_pumping) {
        _autoSteps = 0;
    }
    RequestAdvance();
}

bool ConversationRunner::SelectResponse(size_t index) {
    if (!_active || !_menuOpen || index >= _menu.size()) {
        return false;
    }
    // Copied, because a handler of OnResponseSelected may start another conversation, which clears
    // _menu. The menu is marked closed before that, so a second choice made meanwhile returns
    // false.
    DialogueResponse chosen = _menu[index];
    _menuOpen = false;
    if (!_pumping) {
        _autoSteps = 0;
    }
    if (ResponseMenuPanel* panel = MenuPanel()) {
        panel->HideResponses();
    }
    unsigned generation = _generation;
    OnResponseSelected.Raise(chosen);
    if (generation != _generation) {
        return true;
    }
    ConversationState next = _model->FollowingState(chosen, true);
    // Without its text Show() treats the line as a silent one: its script has been run and its
    // sequence still plays, but no subtitle appears and it moves on by itself.
    if (!ShowActorLines) {
        next.Line.Text.clear();
    }
    Show(std::move(next));
    return true;
}

void ConversationRunner::Update() {
    if (_active && _waitingForSequence && !_sequencer.IsPlaying(_sequence)) {
        _waitingForSequence = false;
        if (_state.Line.Text.empty() || AdvanceAfterSequence) {
            // Time has passed while the sequence played, so this does not count as a step of a
            // runaway loop.
            _autoSteps = 0;
            RequestAdvance();
        }
    }
}

void ConversationRunner::Stop() {
    if (_active) {
        End();
    }
}

void ConversationRunner::End() {
    // Raised first, so that callers further up the stack which wait on a handler see that their
    // conversation is over.
    ++_generation;
    _active = false;
    _menuOpen = false;
    _pendingAdvance = false;
    if (_waitingForSequence) {
        _waitingForSequence = false;
        _sequencer.Stop(_sequence);
    }
    if (DialoguePanel::Usable(_menuPanel, _menuPanelLife)) {
        // Takes the chooser away, so the panel no longer calls this runner for the ended
        // conversation.
        _menuPanel->SetChooser(nullptr);
    }
    _menuPanel = nullptr;
    // The list is moved out before the panels close, so the loop runs over a local list that no
    // callback can change.
    auto opened = std::move(_opened);
    _opened.clear();
    for (auto& [panel, life] : opened) {
        if (DialoguePanel::Usable(panel, life)) {
            panel->Close();
        }
    }
    _linePanel = nullptr;
    std::string title = std::move(_title);
    _title.clear();
    DialogueMessage payload{_actor ? _actor->ObjectName() : std::string(), _actor};
    Send("OnConversationEnd", payload);
    // A handler of "OnConversationEnd" may have started a new conversation. The members then
    // belong to that one and must stay, while the event below still names the old title.
    if (!_active) {
        _actor.reset();
        _conversant.reset();
        _state = {};
        _menu.clear();
    }
    OnConversationEnded.Raise(title);
}

void ConversationRunner::Send(std::string_view message, const DialogueMessage& payload) {
    // Local copies keep both participants alive through the calls, even if a handler ends the
    // conversation and so resets the members. One participant in both roles gets the message once.
    auto actor = _actor;
    auto conversant = _conversant;
    if (actor && actor->Alive()) {
        actor->ReceiveConversationMessage(message, payload);
    }
    if (conversant && conversant != actor && conversant->Alive()) {
        conversant->ReceiveConversationMessage(message, payload);
    }
}

SubtitlePanel* ConversationRunner::SubtitlePanelFor(const Subtitle& line) const {
    if (line.Speaker && line.Speaker->Alive()) {
        if (SubtitlePanel* custom = line.Speaker->CustomSubtitlePanel()) {
            return custom;
        }
    }
    return DefaultSubtitlePanel();
}

ResponseMenuPanel* ConversationRunner::MenuPanel() const {
    if (_actor && _actor->Alive()) {
        if (ResponseMenuPanel* custom = _actor->CustomResponseMenuPanel()) {
            return custom;
        }
    }
    return DefaultResponseMenuPanel();
}

void ConversationRunner::Remember(DialoguePanel* panel) {
    // A panel is listed once however many lines it shows, so End() closes it once. The token lets
    // End() pass over panels destroyed meanwhile.
    bool known = std::any_of(_opened.begin(), _opened.end(), [&](auto& entry) { return entry.first == panel; });
    if (!known) {
        _opened.emplace_back(panel, panel->LifeToken());
    }
}

}  // namespace engine
