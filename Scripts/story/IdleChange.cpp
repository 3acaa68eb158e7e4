#include "Scripts/story/IdleChange.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Random.h"

TEATIME_STATE_BEHAVIOUR(IdleChange);

void IdleChange::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    bool current = animator.GetBool(Parameter);
    // A true value needs no draw: the random sequence stays as it was.
    animator.SetBool(Parameter, current ? false : Next(false, engine::Random::Value()));
}
