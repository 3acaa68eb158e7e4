#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/StateMachineBehaviour.h"
#include "Engine/Core/Component.h"

namespace engine {

class SpriteRenderer;
class TypeBuilder;

// Where a layer is: its state, how far through (1 = one pass of the clip;
// looping clips go on counting) and the clip's length.
struct AnimatorStateInfo {
    std::string name;
    std::string fullPath;  // "Layer.State"
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = true;
    bool IsName(const std::string& state) const { return state == name || state == fullPath; }
};

// Plays an animator controller on its object: each frame every layer's
// state advances, its transitions are tested (any-state ones first, then the
// state's own, in order; one a frame), and the clip's frame goes to the
// sprite renderer on the object and its curves to their targets. Later
// layers' sprites win over earlier ones.
class Animator : public Component {
public:
    static constexpr float KeepTime = std::numeric_limits<float>::quiet_NaN();

    Animator() = default;
    static void Reflect(TypeBuilder& type);

    const std::shared_ptr<AnimatorController>& RuntimeAnimatorController() const { return _controller; }
    // A new controller starts from its default states and parameter values.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Moves to a state ("State" or "Layer.State") now. Layer -1 is the first
    // layer that has it. Without a time, playing the current state goes on;
    // another state starts at 0. An unknown state is logged and ignored.
    void Play(const std::string& state, int layer = -1, float normalizedTime = KeepTime);
    bool HasState(int layer, const std::string& state) const;

    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // A layer outside the controller reads as an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int /*layer*/) const { return false; }
    int LayerCount() const;
    int GetLayerIndex(const std::string& name) const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // While playback is held the animator does not advance.
    void StartPlayback() { _playback = true; }
    void StopPlayback() { _playback = false; }
    bool IsPlaybackHeld() const { return _playback; }
    // Back to the default states and parameter values, targets found again.
    void Rebind();

    // The behaviour instance of that type on any state, if any.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& layer : _layers) {
            for (const auto& state : layer.behaviours) {
                for (const auto& behaviour : state) {
                    if (auto* typed = dynamic_cast<T*>(behaviour.get())) return typed;
                }
            }
        }
        return nullptr;
    }

    // Advances by `seconds`; the animation system calls it every frame.
    void Step(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct LayerRun {
        int state = -1;
        float time = 0;  // seconds into the state
        float previousNormalized = 0;
        bool entered = false;
        int motion = -1;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
    };

    void Bind();
    const AnimatorParameter* Parameter(const std::string& name, AnimatorParameterType type, const char* call) const;
    const AnimationClip* ClipOf(int layer) const;
    float LengthOf(int layer) const;
    float Normalized(int layer) const;
    bool Passes(const AnimatorTransition& transition, int layer) const;
    bool TryTransitions(int layer);
    void Enter(int layer, int state, float normalizedTime);
    void Exit(int layer);
    void Apply();
    AnimatorStateInfo Info(int layer) const;

    std::shared_ptr<AnimatorController> _controller;
    float _speed = 1;
    bool _playback = false;
    std::vector<float> _values;  // by parameter index
    std::vector<LayerRun> _layers;
    Ref<SpriteRenderer> _sprite;
};

}  // namespace engine
