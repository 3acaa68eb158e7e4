#pragma once

#include "Engine/Animation/StateMachineBehaviour.h"

// On an idle state: its second variant ("idle2") plays at most once in a row,
// and after a first variant one time in two.
class IdleChange : public engine::StateMachineBehaviour {
public:
    static constexpr const char* Parameter = "idle2";

    // The next "idle2" from the current one and a draw in [0, 1].
    static bool Next(bool current, float draw) { return !current && draw >= 0.5f; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};
