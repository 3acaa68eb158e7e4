#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Dialogue/ParsedCommand.h"
#include "Engine/Dialogue/SequencerCommand.h"

namespace engine {

class DialogueParticipant;

// Plays sequences: lists of commands that start at a time or on a message
// and run over frames. Built-in commands: SendMessage(method[, argument[,
// target]]), WaitForMessage(message), Delay(seconds), Continue(), None().
// The game adds its own by name. Unknown commands and methods are logged
// and skipped.
class Sequencer {
public:
    using Factory = std::function<std::unique_ptr<SequencerCommand>()>;
    // Finds an object by the name a sequence gives it.
    using Resolver = std::function<std::shared_ptr<DialogueParticipant>(std::string_view name)>;

    Sequencer();
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Registering again under a name replaces the earlier factory.
    void RegisterCommand(const std::string& name, Factory factory);
    template <class T>
    void RegisterCommand(const std::string& name) {
        RegisterCommand(name, [] { return std::make_unique<T>(); });
    }
    void UnregisterCommand(const std::string& name);
    // A command that every sequencer made afterwards knows (the game's own,
    // registered once at start-up).
    static void RegisterCommandForAll(const std::string& name, Factory factory);
    bool HasCommand(const std::string& name) const;

    void SetResolver(Resolver resolver) { _resolver = std::move(resolver); }
    // "speaker" (or ""), "listener", or an object's name.
    std::shared_ptr<DialogueParticipant> Resolve(std::string_view target, const SequencerCommand& command) const;

    // Starts a sequence and runs the commands due at once; returns its id.
    int Play(std::string_view sequence, std::shared_ptr<DialogueParticipant> speaker = nullptr,
             std::shared_ptr<DialogueParticipant> listener = nullptr);
    bool IsPlaying(int id) const;
    void Stop(int id);
    void StopAll();
    size_t PlayingCount() const;

    // A message from the game ("InventoryClosed", "CloseupReady", ...): it
    // ends WaitForMessage commands and starts commands timed @Message(it).
    void SendSequencerMessage(std::string_view message);

    void Update(float deltaSeconds);

    // Raised by the Continue() command; the conversation runner listens.
    Event<> OnContinueRequested;

private:
    struct Running;
    struct ActiveSequence;

    void StartDue(ActiveSequence& sequence, const std::string* message);
    void StartCommand(ActiveSequence& sequence, const ParsedCommand& parsed);
    void Finish(Running& running);
    void Deliver(const std::string& message);
    void DrainMessages();
    void Cleanup();

    std::map<std::string, Factory> _factories;
    Resolver _resolver;
    std::vector<std::unique_ptr<ActiveSequence>> _sequences;
    std::vector<std::string> _queuedMessages;
    int _nextId = 1;
    int _busy = 0;
};

}  // namespace engine
