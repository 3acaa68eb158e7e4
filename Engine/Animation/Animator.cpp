/*
 * Runs a controller's layers as state machines and writes the result to sprites, transforms and
 * renderers. Bind builds the run-time data from the controller: one value per parameter and one
 * LayerRun per layer, both matched to the controller by index, so they must be rebuilt whenever
 * the controller changes. Step then takes each layer through entering, blend choice, time,
 * behaviours and transitions, and calls Apply once at the end. Play jumps to a state outside the
 * transitions but goes through the same Exit and Enter.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/SpriteRenderer.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::Animator, Animator);

void Animator::Reflect(TypeBuilder& type) {
    type.Field("controller", &Animator::_controller).Field("speed", &Animator::_speed);
}

void Animator::Awake() { Bind(); }

void Animator::OnEnable() { AnimationSystem::Current().Register(*this); }

// Uses Find, not Current, because there may be no current engine during teardown. OnDestroy calls
// this again, which is harmless: unregistering an absent animator changes nothing.
void Animator::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Unregister(*this);
}

void Animator::OnDestroy() { OnDisable(); }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    Bind();
}

void Animator::Rebind() { Bind(); }

// Discards the running states without calling OnStateExit. The default states are chosen but not
// entered: OnStateEnter waits for the first Step, while the Apply at the end already shows their
// first pose. Triggers start unset whatever their default value is.
void Animator::Bind() {
    _sprite = GetComponentInChildren<SpriteRenderer>(true);
    _values.clear();
    _layers.clear();
    if (!_controller) return;
    for (const auto& parameter : _controller->Parameters()) {
        _values.push_back(parameter.type == AnimatorParameterType::Trigger ? 0.0f : parameter.defaultValue);
    }
    for (const auto& layer : _controller->Layers()) {
        LayerRun run;
        run.state = layer.defaultState;
        for (const auto& state : layer.states) {
            std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
            for (const auto& name : state.behaviours) {
                if (auto behaviour = StateBehaviourRegistry::Instance().Create(name)) {
                    behaviours.push_back(std::move(behaviour));
                } else {
                    Log::Warning("Animator on '" + GetGameObject().Name() + "': no state behaviour type \"" + name + "\"");
                }
            }
            // Added for every state, even with an empty list, so that `behaviours` can be indexed
            // by state number.
            run.behaviours.push_back(std::move(behaviours));
        }
        _layers.push_back(std::move(run));
    }
    Apply();
}

int Animator::LayerCount() const { return static_cast<int>(_layers.size()); }

int Animator::GetLayerIndex(const std::string& name) const {
    if (!_controller) return -1;
    const auto& layers = _controller->Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Finds a parameter and checks its type, logging a warning with the caller's name on failure. A
// Bool request also accepts a trigger, so SetBool and GetBool work on triggers, but SetTrigger
// does not accept a Bool.
const AnimatorParameter* Animator::Parameter(const std::string& name, AnimatorParameterType type,
                                             const char* call) const {
    const AnimatorParameter* parameter = _controller ? _controller->FindParameter(name) : nullptr;
    bool fits = parameter && (parameter->type == type ||
                              (type == AnimatorParameterType::Bool && parameter->type == AnimatorParameterType::Trigger));
    if (!fits) {
        Log::Warning(std::string("Animator.") + call + ": '" + GetGameObject().Name() + "' has no parameter \"" + name +
                     "\" of that type");
        return nullptr;
    }
    return parameter;
}

namespace {
// The pointer must point into this controller's own parameter list; its distance from the start is
// the index into `_values`. The third parameter gives 2.
size_t IndexOf(const AnimatorController& controller, const AnimatorParameter* parameter) {
    return static_cast<size_t>(parameter - controller.Parameters().data());
}
}  // namespace

void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = Parameter(name, AnimatorParameterType::Float, "SetFloat")) _values[IndexOf(*_controller, p)] = value;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto* p = Parameter(name, AnimatorParameterType::Int, "SetInteger")) {
        // Every parameter type shares one float array, so integers are exact only up to 16,777,216
        // in magnitude.
        _values[IndexOf(*_controller, p)] = static_cast<float>(value);
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = Parameter(name, AnimatorParameterType::Bool, "SetBool")) _values[IndexOf(*_controller, p)] = value;
}

void Animator::SetTrigger(const std::string& name) {
    if (auto* p = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) _values[IndexOf(*_controller, p)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) _values[IndexOf(*_controller, p)] = 0;
}

float Animator::GetFloat(const std::string& name) const {
    auto* p = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return p ? _values[IndexOf(*_controller, p)] : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
    auto* p = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return p ? static_cast<int>(_values[IndexOf(*_controller, p)]) : 0;
}

bool Animator::GetBool(const std::string& name) const {
    auto* p = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return p && _values[IndexOf(*_controller, p)] != 0;
}

bool Animator::HasParameter(const std::string& name) const {
    return _controller && _controller->FindParameter(name) != nullptr;
}

bool Animator::HasState(int layer, const std::string& state) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) return false;
    return _controller->Layers()[layer].FindState(state) >= 0;
}

// Needs a controller, a valid layer and a chosen state. A blend state whose motion is still -1
// reports its first motion, so a length is available before Step has picked one. The result can be
// null.
const AnimationClip* Animator::ClipOf(int layer) const {
    const LayerRun& run = _layers[layer];
    const AnimatorState& state = _controller->Layers()[layer].states[run.state];
    if (state.blend && run.motion >= 0) return state.blend->motions[run.motion].clip.get();
    if (state.blend) return state.blend->motions.front().clip.get();
    return state.clip.get();
}

// A state without a clip counts as one second long, so its time still advances and exit times
// still work.
float Animator::LengthOf(int layer) const {
    const AnimationClip* clip = ClipOf(layer);
    return clip ? clip->Length() : 1.0f;
}

// Not wrapped: 0.75 seconds into a 0.5 second clip is 1.5. Passes relies on this to tell one loop
// from the next.
float Animator::Normalized(int layer) const { return _layers[layer].time / LengthOf(layer); }

AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    if (!_controller || layer < 0 || layer >= LayerCount() || _layers[layer].state < 0) return info;
    const AnimatorLayer& data = _controller->Layers()[layer];
    const AnimatorState& state = data.states[_layers[layer].state];
    info.name = state.name;
    info.fullPath = data.name + "." + state.name;
    info.normalizedTime = Normalized(layer);
    info.length = LengthOf(layer);
    info.speed = state.speed;
    const AnimationClip* clip = ClipOf(layer);
    info.loop = clip ? clip->Loop() : false;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return Info(layer); }

void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerRun& run = _layers[layer];
    run.state = state;
    run.motion = -1;
    run.time = 0;
    // LengthOf reads the state and motion, so both must be set before this conversion to seconds.
    run.time = normalizedTime * LengthOf(layer);
    run.entered = true;
    // Matters when a behaviour calls Play from OnStateUpdate, since TryTransitions then runs
    // before time has advanced. Passes needs the previous time to be below the mark, so starting
    // at 0 with an exit time of 0 still counts as crossing it.
    run.previousNormalized = Normalized(layer) - 1e-6f;
    AnimatorStateInfo info = Info(layer);
    for (auto& behaviour : run.behaviours[state]) behaviour->OnStateEnter(*this, info, layer);
}

// A state that was never entered gets no OnStateExit, so a Play before the first Step leaves the
// default state silently.
void Animator::Exit(int layer) {
    LayerRun& run = _layers[layer];
    if (run.state < 0 || !run.entered) return;
    AnimatorStateInfo info = Info(layer);
    for (auto& behaviour : run.behaviours[run.state]) behaviour->OnStateExit(*this, info, layer);
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
    if (!_controller) {
        Log::Warning("Animator.Play(\"" + name + "\"): '" + GetGameObject().Name() + "' has no controller");
        return;
    }
    const auto& layers = _controller->Layers();
    int foundLayer = -1, foundState = -1;
    for (int l = 0; l < LayerCount() && foundState < 0; ++l) {
        if (layer >= 0 && l != layer) continue;
        std::string stateName = name;
        std::string prefix = layers[l].name + ".";
        // On a layer named "Base", "Base.Run" is looked up as "Run". Other layers search for the
        // full text.
        if (stateName.rfind(prefix, 0) == 0) stateName = stateName.substr(prefix.size());
        int state = layers[l].FindState(stateName);
        if (state >= 0) {
            foundLayer = l;
            foundState = state;
        }
    }
    if (foundState < 0) {
        Log::Warning("Animator.Play: '" + GetGameObject().Name() + "' has no state \"" + name + "\"");
        return;
    }
    LayerRun& run = _layers[foundLayer];
    // KeepTime is NaN, which equals nothing, hence isnan. Playing the current state without a time
    // leaves it running, while an explicit 0 restarts it with exit and enter calls.
    if (run.state == foundState && std::isnan(normalizedTime) && run.entered) return;
    Exit(foundLayer);
    Enter(foundLayer, foundState, std::isnan(normalizedTime) ? 0.0f : normalizedTime);
    // Shows the new pose at once instead of at the next Step.
    Apply();
}

// Tests the exit time and then the conditions, all of which must hold. A transition with neither
// passes immediately.
bool Animator::Passes(const AnimatorTransition& transition, int layer) const {
    if (transition.hasExitTime) {
        float previous = _layers[layer].previousNormalized;
        float current = Normalized(layer);
        float exit = transition.exitTime;
        const AnimationClip* clip = ClipOf(layer);
        bool repeats = exit < 1 && clip && clip->Loop();
        float mark = exit;
        // Finds the next mark after the previous time, so a looping clip offers the exit once per
        // pass. With exit 0.75 and previous 2.7, floor(1.95) + 1 gives a mark of 2.75, which a
        // current time of 2.8 crosses. An exit of 1 or more, or a clip that does not loop, has a
        // single mark: if the conditions fail on the frame that crosses it, the chance is gone
        // until time is set back.
        if (repeats && previous >= exit) mark = exit + std::floor(previous - exit) + 1;
        if (!(previous < mark && mark <= current)) return false;
    }
    for (const auto& condition : transition.conditions) {
        const AnimatorParameter* parameter = _controller->FindParameter(condition.parameter);
        float value = _values[IndexOf(*_controller, parameter)];
        bool ok = false;
        switch (condition.mode) {
        case ConditionMode::If: ok = value != 0; break;
        case ConditionMode::IfNot: ok = value == 0; break;
        case ConditionMode::Greater: ok = value > condition.threshold; break;
        case ConditionMode::Less: ok = value < condition.threshold; break;
        case ConditionMode::Equals: ok = value == condition.threshold; break;
        case ConditionMode::NotEqual: ok = value != condition.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(int layer) {
    const AnimatorLayer& data = _controller->Layers()[layer];
    LayerRun& run = _layers[layer];
    // Triggers are cleared only when a transition fires, so one whose other conditions fail stays
    // set. Clearing comes before Exit and Enter, so a trigger set by a behaviour during those
    // calls survives.
    auto fire = [&](const AnimatorTransition& transition) {
        for (const auto& condition : transition.conditions) {
            const AnimatorParameter* parameter = _controller->FindParameter(condition.parameter);
            if (parameter->type == AnimatorParameterType::Trigger) _values[IndexOf(*_controller, parameter)] = 0;
        }
        Exit(layer);
        Enter(layer, transition.destination, transition.offset);
    };
    for (const auto& transition : data.anyStateTransitions) {
        // Without this, an any-state transition whose condition stays true would restart its own
        // destination every frame.
        if (transition.destination == run.state && !transition.canTransitionToSelf) continue;
        if (Passes(transition, layer)) {
            fire(transition);
            return true;
        }
    }
    for (const auto& transition : data.states[run.state].transitions) {
        if (Passes(transition, layer)) {
            fire(transition);
            return true;
        }
    }
    return false;
}

void Animator::Step(float seconds) {
    if (!_controller || _playback || !IsActiveAndEnabled()) return;
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRun& run = _layers[l];
        if (run.state < 0) continue;
        if (!run.entered) Enter(l, run.state, 0);
        // Read after Enter, because a behaviour's OnStateEnter may call Play and change the state.
        const AnimatorState& state = _controller->Layers()[l].states[run.state];
        if (state.blend) {
            const BlendTree& blend = *state.blend;
            glm::vec2 at(0.0f);
            // An axis whose parameter is not found stays at 0.
            if (auto* p = _controller->FindParameter(blend.parameterX)) at.x = _values[IndexOf(*_controller, p)];
            if (auto* p = _controller->FindParameter(blend.parameterY)) at.y = _values[IndexOf(*_controller, p)];
            int best = 0;
            for (size_t m = 1; m < blend.motions.size(); ++m) {
                // The nearest motion wins outright; clips are not mixed. At (0.6, 0), a motion at
                // (1, 0) beats one at (0, 0). The strict comparison gives ties to the earlier
                // motion.
                if (glm::length(blend.motions[m].position - at) < glm::length(blend.motions[best].position - at)) {
                    best = static_cast<int>(m);
                }
            }
            if (best != run.motion) {
                // Switching motion keeps the relative position: 0.3 seconds into a 0.6 second clip
                // becomes 0.4 seconds into a 0.8 second one. It must be computed before `motion`
                // changes, since LengthOf depends on it.
                float normalized = run.motion < 0 ? Normalized(l) : run.time / LengthOf(l);
                run.motion = best;
                run.time = normalized * LengthOf(l);
            }
        }
        // Taken after the blend switch, so both ends of the interval tested by Passes are measured
        // against the same clip length.
        run.previousNormalized = Normalized(l);
        run.time += seconds * _speed * state.speed;
        AnimatorStateInfo info = Info(l);
        for (auto& behaviour : run.behaviours[run.state]) behaviour->OnStateUpdate(*this, info, l);
        // Time past an exit mark is not carried over; the new state starts at the transition's
        // offset.
        TryTransitions(l);
    }
    // Runs after all transitions, so a state left in this step does not show its pose.
    Apply();
}

namespace {

void ApplyCurve(const PropertyCurve& curve, float value, Transform& target) {
    const std::string& p = curve.property;
    GameObject& object = target.GetGameObject();
    auto setAxis = [&](glm::vec3 v, char axis) {
        // The letters x, y and z are consecutive, giving indexes 0, 1 and 2. The vector is a copy
        // of the current value, so the other two axes keep theirs.
        v[axis - 'x'] = value;
        return v;
    };
    if (p.rfind("localPosition.", 0) == 0) {
        target.SetLocalPosition(setAxis(target.LocalPosition(), p.back()));
    } else if (p.rfind("localScale.", 0) == 0) {
        target.SetLocalScale(setAxis(target.LocalScale(), p.back()));
    } else if (p == "localEulerAngles.z") {
        target.SetLocalEulerAngles(setAxis(target.LocalEulerAngles(), 'z'));
    } else if (p.rfind("color.", 0) == 0) {
        if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
            Color c = sprite->GetColor();
            // Any letter other than r, g or b means alpha, which relies on AnimationClip::Read
            // having rejected unknown names.
            float* channel = p.back() == 'r' ? &c.r : p.back() == 'g' ? &c.g : p.back() == 'b' ? &c.b : &c.a;
            *channel = value;
            sprite->SetColor(c);
        }
    } else if (p == "enabled") {
        if (auto* renderer = object.GetComponent<RendererComponent>()) renderer->SetEnabled(value > 0.5f);
    } else if (p == "active") {
        // Turning off the animator's own object also stops Step, so the same clip cannot turn it
        // back on.
        object.SetActive(value > 0.5f);
    }
}

}  // namespace

void Animator::Apply() {
    if (!_controller) return;
    std::shared_ptr<Sprite> sprite;
    for (int l = 0; l < LayerCount(); ++l) {
        const LayerRun& run = _layers[l];
        // Weight is only an on/off switch here: 0.3 applies a layer as fully as 1. Curves are
        // written in layer order, so a later layer overwrites the same property.
        if (run.state < 0 || _controller->Layers()[l].weight <= 0) continue;
        const AnimationClip* clip = ClipOf(l);
        if (!clip) continue;
        float length = clip->Length();
        // At 1.3 seconds a looping 0.5 second clip is read at 0.3, while one that does not loop
        // holds its end. Negative time, possible with a negative speed, reads as 0.
        float time = clip->Loop() ? std::fmod(std::max(run.time, 0.0f), length) : std::clamp(run.time, 0.0f, length);
        if (const auto& frame = clip->SpriteAt(time)) sprite = frame;
        for (const auto& curve : clip->Curves()) {
            // A path with no matching child is skipped, and the clip's other curves still apply.
            Transform* target = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
            if (target) ApplyCurve(curve, curve.curve.Evaluate(time), *target);
        }
    }
    // Looks again only when there is a sprite to show, which picks up a renderer added after Bind.
    if (!_sprite && sprite) _sprite = GetComponentInChildren<SpriteRenderer>(true);
    SpriteRenderer* renderer = _sprite.Get();
    // Leaves the renderer untouched while the frame is unchanged.
    if (sprite && renderer && renderer->GetSprite() != sprite) renderer->SetSprite(sprite);
}

}  // namespace engine
