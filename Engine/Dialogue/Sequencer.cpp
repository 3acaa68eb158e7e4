/*
 * Runs parsed sequences over frames. Play adds a sequence and starts what is due, Update moves its
 * clock and its commands, and Deliver hands a message first to running commands and then to those
 * waiting to start on it. Sequences, the message queue and the _busy count are shared: while _busy
 * is above zero, Stop and SendSequencerMessage only mark or queue, because commands call back into
 * the sequencer from inside its loops. The outermost call then drains the queue and removes what
 * is finished. Finish is the one place where OnStop runs and end messages are sent.
 */
#include "Engine/Dialogue/Sequencer.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueParticipant.h"
#include "Engine/Dialogue/DialogueValue.h"
#include "Engine/Dialogue/SequenceParser.h"

namespace engine {

namespace {

std::string Unquote(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// SendMessage(method[, argument[, target]]): a declared message of the
// speaker, the listener or a named object, with at most one text argument.
class SendMessageCommand : public SequencerCommand {
public:
    void Start() override {
        std::string method = Unquote(GetParameter(0));
        std::string target = Unquote(GetParameter(2, "speaker"));
        // Stopping first makes this a one-shot command, whichever of the returns below is taken.
        Stop();
        if (method.empty()) {
            Log::Warning("Sequencer: SendMessage needs a method name");
            return;
        }
        auto receiver = GetSequencer().Resolve(target, *this);
        if (!receiver || !receiver->Alive()) {
            Log::Warning("Sequencer: SendMessage(" + method + "): no object '" + target + "'");
            return;
        }
        std::string argument = Unquote(GetParameter(1));
        // SendMessage(Open) passes null, while SendMessage(Open,) has two parameters and passes an
        // empty text.
        bool hasArgument = Parameters().size() > 1;
        if (!receiver->InvokeMethod(method, hasArgument ? &argument : nullptr)) {
            Log::Warning("Sequencer: " + receiver->ObjectName() + " has no method " + method + "; skipped");
        }
    }
};

class WaitForMessageCommand : public SequencerCommand {
public:
    void Start() override {
        _message = Unquote(GetParameter(0));
        if (_message.empty()) {
            Log::Warning("Sequencer: WaitForMessage needs a message name");
            Stop();
        }
    }
    void OnMessage(std::string_view message) override {
        if (message == _message) {
            Stop();
        }
    }

private:
    std::string _message;
};

// Counts down by frame time: Delay(0.5) with frames of 0.2 goes 0.3, 0.1, -0.1 and ends in the
// third Update.
class DelayCommand : public SequencerCommand {
public:
    void Start() override {
        auto seconds = ParseDialogueNumber(Unquote(GetParameter(0)));
        if (!seconds || *seconds < 0) {
            Log::Warning("Sequencer: Delay needs a number of seconds, not '" + GetParameter(0) + "'");
            Stop();
            return;
        }
        _remaining = *seconds;
        if (_remaining <= 0) {
            Stop();
        }
    }
    void Update(float deltaSeconds) override {
        _remaining -= deltaSeconds;
        if (_remaining <= 0) {
            Stop();
        }
    }

private:
    double _remaining = 0;
};

class ContinueCommand : public SequencerCommand {
public:
    void Start() override {
        Stop();
        GetSequencer().OnContinueRequested.Raise();
    }
};

class NoneCommand : public SequencerCommand {
public:
    void Start() override { Stop(); }
};

}  // namespace

struct Sequencer::Running {
    std::unique_ptr<SequencerCommand> command;
    std::string endMessage;
};

struct Sequencer::ActiveSequence {
    int id = 0;
    std::shared_ptr<DialogueParticipant> speaker;
    std::shared_ptr<DialogueParticipant> listener;
    double elapsed = 0;
    std::vector<ParsedCommand> pending;
    std::vector<Running> running;
    bool stopRequested = false;

    // A command still waiting for its start message counts too, so the sequence plays on until
    // that message comes or it is stopped.
    bool Finished() const { return pending.empty() && running.empty(); }
};

namespace {
std::map<std::string, Sequencer::Factory>& CommandsForAll() {
    static std::map<std::string, Sequencer::Factory> commands;
    return commands;
}
}  // namespace

Sequencer::Sequencer() {
    RegisterCommand<SendMessageCommand>("SendMessage");
    RegisterCommand<WaitForMessageCommand>("WaitForMessage");
    RegisterCommand<DelayCommand>("Delay");
    RegisterCommand<ContinueCommand>("Continue");
    RegisterCommand<NoneCommand>("None");
    // Copied in after the built-in commands, so a shared command named "Delay" replaces the
    // built-in one here.
    for (const auto& [name, factory] : CommandsForAll()) RegisterCommand(name, factory);
}

void Sequencer::RegisterCommandForAll(const std::string& name, Factory factory) {
    if (!name.empty() && factory) CommandsForAll()[name] = std::move(factory);
}

Sequencer::~Sequencer() = default;

void Sequencer::RegisterCommand(const std::string& name, Factory factory) {
    if (!name.empty() && factory) {
        _factories[name] = std::move(factory);
    }
}

void Sequencer::UnregisterCommand(const std::string& name) { _factories.erase(name); }

bool Sequencer::HasCommand(const std::string& name) const { return _factories.count(name) != 0; }

// "speaker" and "listener" are taken before the resolver is asked, so objects with those names
// cannot be reached by them.
std::shared_ptr<DialogueParticipant> Sequencer::Resolve(std::string_view target, const SequencerCommand& command) const {
    if (target.empty() || target == "speaker") {
        return command._speaker;
    }
    if (target == "listener") {
        return command._listener;
    }
    return _resolver ? _resolver(target) : nullptr;
}

int Sequencer::Play(std::string_view text, std::shared_ptr<DialogueParticipant> speaker,
                    std::shared_ptr<DialogueParticipant> listener) {
    std::vector<std::string> errors;
    auto sequence = std::make_unique<ActiveSequence>();
    sequence->id = _nextId++;
    sequence->speaker = std::move(speaker);
    sequence->listener = std::move(listener);
    sequence->pending = SequenceParser::Parse(text, &errors);
    for (auto& error : errors) {
        Log::Warning("Sequencer: skipped " + error);
    }
    // Kept apart, since Cleanup may destroy the sequence before the return; for a sequence that
    // ended at once, IsPlaying(id) is false.
    int id = sequence->id;
    ActiveSequence& added = *sequence;
    _sequences.push_back(std::move(sequence));
    // Holds off Cleanup while StartDue works on the sequence, as a command's Start may call Stop
    // or send a message.
    ++_busy;
    StartDue(added, nullptr);
    --_busy;
    DrainMessages();
    Cleanup();
    return id;
}

void Sequencer::StartDue(ActiveSequence& sequence, const std::string* message) {
    std::vector<ParsedCommand> due;
    // Due commands leave `pending` before any of them starts, since a Start that calls Play can
    // deliver messages and bring StartDue back to this list. They keep the order of the text: if
    // one long frame reaches both, A()@2;B()@1 starts A first.
    std::erase_if(sequence.pending, [&](ParsedCommand& parsed) {
        // The 1e-9 absorbs rounding in the summed frame times: at elapsed 0.9999999999 a command
        // timed @1 starts now, not a frame later. With a message given, time plays no part.
        bool ready = message ? parsed.StartMessage == *message
                             : parsed.StartMessage.empty() && parsed.StartTime <= sequence.elapsed + 1e-9;
        if (ready) {
            due.push_back(std::move(parsed));
        }
        return ready;
    });
    for (auto& parsed : due) {
        if (sequence.stopRequested) {
            break;
        }
        StartCommand(sequence, parsed);
    }
}

void Sequencer::StartCommand(ActiveSequence& sequence, const ParsedCommand& parsed) {
    auto factory = _factories.find(parsed.Name);
    // A command that is unknown or cannot be made does not reach Finish, so its end message is not
    // sent.
    if (factory == _factories.end()) {
        Log::Warning("Sequencer: unknown command '" + parsed.Name + "' skipped");
        return;
    }
    Running running;
    try {
        running.command = factory->second();
    } catch (const std::exception& exception) {
        Log::Exception("Sequencer: could not make command " + parsed.Name + ": " + exception.what());
        return;
    }
    if (!running.command) {
        return;
    }
    SequencerCommand& command = *running.command;
    // Start may read all of these, so they are set before it; a command's constructor cannot use
    // them yet.
    command._name = parsed.Name;
    command._parameters = parsed.Parameters;
    command._speaker = sequence.speaker;
    command._listener = sequence.listener;
    command._sequencer = this;
    running.endMessage = parsed.EndMessage;
    try {
        command.Start();
    } catch (const std::exception& exception) {
        Log::Exception("Sequencer: command " + parsed.Name + " failed to start: " + exception.what());
        // A failed start still goes through Finish below, so OnStop runs and the end message lets
        // waiting commands go on.
        command.Stop();
    }
    if (command.IsDone()) {
        Finish(running);
        return;
    }
    sequence.running.push_back(std::move(running));
}

void Sequencer::Finish(Running& running) {
    SequencerCommand& command = *running.command;
    // Set here as well for commands ended by a stopped sequence, which may not have called Stop
    // themselves; Cleanup removes only commands that are done.
    command._done = true;
    if (command._stopCalled) {
        return;
    }
    // Set before OnStop so that the command is not finished a second time if OnStop leads back
    // here.
    command._stopCalled = true;
    try {
        command.OnStop();
    } catch (const std::exception& exception) {
        Log::Exception("Sequencer: command " + command.Name() + " failed to stop: " + exception.what());
    }
    // Sent after OnStop, and also when the command failed or its sequence was stopped. The callers
    // hold _busy, so this only queues it.
    if (!running.endMessage.empty()) {
        SendSequencerMessage(running.endMessage);
    }
}

bool Sequencer::IsPlaying(int id) const {
    for (auto& sequence : _sequences) {
        if (sequence->id == id) {
            return !sequence->stopRequested && !sequence->Finished();
        }
    }
    return false;
}

void Sequencer::Stop(int id) {
    for (auto& sequence : _sequences) {
        if (sequence->id == id) {
            // Only a mark; Cleanup later runs OnStop on the running commands and drops the pending
            // ones unstarted.
            sequence->stopRequested = true;
        }
    }
    if (_busy == 0) {
        Cleanup();
    }
}

void Sequencer::StopAll() {
    for (auto& sequence : _sequences) {
        sequence->stopRequested = true;
    }
    if (_busy == 0) {
        Cleanup();
    }
}

size_t Sequencer::PlayingCount() const {
    return static_cast<size_t>(std::count_if(_sequences.begin(), _sequences.end(), [](auto& sequence) {
        return !sequence->stopRequested && !sequence->Finished();
    }));
}

void Sequencer::SendSequencerMessage(std::string_view message) {
    _queuedMessages.emplace_back(message);
    if (_busy == 0) {
        DrainMessages();
        Cleanup();
    }
}

void Sequencer::DrainMessages() {
    // Commands may answer a message with another; a chain this long is a loop.
    int guard = 0;
    while (!_queuedMessages.empty() && guard++ < 1000) {
        std::string message = std::move(_queuedMessages.front());
        _queuedMessages.erase(_queuedMessages.begin());
        Deliver(message);
    }
    if (!_queuedMessages.empty()) {
        Log::Error("Sequencer: messages keep sending each other; dropped the rest");
        _queuedMessages.clear();
    }
}

void Sequencer::Deliver(const std::string& message) {
    ++_busy;
    // The loops go by index, as commands may call Play and make the vectors grow; a sequence added
    // meanwhile is visited too.
    for (size_t i = 0; i < _sequences.size(); ++i) {
        ActiveSequence& sequence = *_sequences[i];
        if (sequence.stopRequested) {
            continue;
        }
        for (size_t r = 0; r < sequence.running.size(); ++r) {
            Running& running = sequence.running[r];
            if (running.command->IsDone()) {
                continue;
            }
            try {
                running.command->OnMessage(message);
            } catch (const std::exception& exception) {
                Log::Exception("Sequencer: command " + running.command->Name() + " failed: " + exception.what());
                running.command->Stop();
            }
            if (running.command->IsDone()) {
                Finish(sequence.running[r]);
            }
        }
        // Comes after the running commands, so a WaitForMessage(A) started by @Message(A) waits
        // for the next A.
        StartDue(*_sequences[i], &message);
    }
    --_busy;
}

void Sequencer::Update(float deltaSeconds) {
    ++_busy;
    for (size_t i = 0; i < _sequences.size(); ++i) {
        if (_sequences[i]->stopRequested) {
            continue;
        }
        _sequences[i]->elapsed += deltaSeconds;
        // Commands started here are also updated below in the same frame: a Delay(1) started in a
        // frame of 0.25 has 0.75 left after it.
        StartDue(*_sequences[i], nullptr);
        for (size_t r = 0; r < _sequences[i]->running.size(); ++r) {
            Running& running = _sequences[i]->running[r];
            if (!running.command->IsDone()) {
                try {
                    running.command->Update(deltaSeconds);
                } catch (const std::exception& exception) {
                    Log::Exception("Sequencer: command " + running.command->Name() + " failed: " + exception.what());
                    running.command->Stop();
                }
            }
            if (_sequences[i]->running[r].command->IsDone()) {
                Finish(_sequences[i]->running[r]);
            }
        }
    }
    --_busy;
    DrainMessages();
    Cleanup();
}

void Sequencer::Cleanup() {
    if (_busy > 0) {
        return;
    }
    // Keeps OnStop and end messages from starting another Cleanup inside these loops.
    ++_busy;
    for (auto& sequence : _sequences) {
        for (auto& running : sequence->running) {
            if (sequence->stopRequested || running.command->IsDone()) {
                Finish(running);
            }
        }
        std::erase_if(sequence->running, [](const Running& running) { return running.command->IsDone(); });
        if (sequence->stopRequested) {
            sequence->pending.clear();
        }
    }
    --_busy;
    std::erase_if(_sequences, [](const std::unique_ptr<ActiveSequence>& sequence) { return sequence->Finished(); });
    // Finish may have queued end messages, and these can end or start further commands, so clean
    // up again until the queue stays empty.
    if (!_queuedMessages.empty()) {
        DrainMessages();
        Cleanup();
    }
}

}  // namespace engine
