#pragma once

#include <memory>

#include "Engine/Dialogue/SequencerCommand.h"

namespace engine {
class Sequencer;
}

// The sequence command CallPlayer(): walks the player to the speaking
// villager's talk spot and ends when the player arrives, so the sequence
// goes on from there. It leaves the continue gate alone and sends nothing;
// a speaker that is no villager ends it at once.
class SequencerCommandCallPlayer : public engine::SequencerCommand {
public:
    static constexpr const char* Name = "CallPlayer";
    static void Register(engine::Sequencer& sequencer);

    ~SequencerCommandCallPlayer() override { *_alive = false; }

    void Start() override;
    void OnStop() override;

private:
    // Outlives the command, so an arrival after the sequence stopped finds it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
