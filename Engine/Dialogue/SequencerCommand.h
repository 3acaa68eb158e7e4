#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DialogueParticipant;
class Sequencer;

// A command of a sequence. The sequencer makes one per use (by the name
// under which its factory was registered), calls Start once, then Update
// every frame until the command calls Stop or the sequence is stopped;
// OnStop runs once in either case.
class SequencerCommand {
public:
    virtual ~SequencerCommand() = default;

    virtual void Start() {}
    virtual void Update(float /*deltaSeconds*/) {}
    virtual void OnStop() {}
    // A message sent into the sequencer while the command runs.
    virtual void OnMessage(std::string_view /*message*/) {}

    // Ends the command; the sequence goes on without it.
    void Stop() { _done = true; }
    bool IsDone() const { return _done; }

    const std::string& Name() const { return _name; }
    const std::vector<std::string>& Parameters() const { return _parameters; }
    std::string GetParameter(size_t index, const std::string& fallback = "") const {
        return index < _parameters.size() ? _parameters[index] : fallback;
    }
    DialogueParticipant* Speaker() const { return _speaker.get(); }
    DialogueParticipant* Listener() const { return _listener.get(); }
    Sequencer& GetSequencer() const { return *_sequencer; }

private:
    friend class Sequencer;
    std::string _name;
    std::vector<std::string> _parameters;
    std::shared_ptr<DialogueParticipant> _speaker;
    std::shared_ptr<DialogueParticipant> _listener;
    Sequencer* _sequencer = nullptr;
    bool _done = false;
    bool _stopCalled = false;
};

}  // namespace engine
