#pragma once

namespace engine {

// An engine-wide facility that takes part in the frame (physics, input,
// tweens, audio, rendering). Modules add theirs with Engine::GetSystem<T>().
// Lower order runs first within each phase.
class System {
public:
    virtual ~System() = default;
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}  // before anything else: input is read here
    virtual void FixedStep() {}   // after the FixedUpdate hooks of each step
    virtual void Update() {}      // after the Update hooks and resumed tasks
    virtual void LateUpdate() {}  // after the LateUpdate hooks
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
