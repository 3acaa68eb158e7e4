#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Input/InputTypes.h"

namespace engine {

class InputSystem;
class InputDevice;

// A device driven by code or by a script file: presses, holds and releases
// controls and moves the pointer, frame by frame. Changes made now take
// effect in the next InputSystem::Update; steps scheduled `frames` ahead are
// applied at the start of that many updates later. Paths are binding paths
// ("<Keyboard>/e", "<Gamepad>/buttonSouth", "<Pointer>/position").
class ScriptedInput {
public:
    explicit ScriptedInput(InputSystem& system);
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // The first device of `kind`, connected when there is none.
    InputDevice& Device(InputDeviceKind kind);
    InputDevice& Connect(InputDeviceKind kind, std::string description = "Scripted");
    void Disconnect(InputDeviceKind kind);

    bool Press(std::string_view path) { return Set(path, glm::vec2(1, 0)); }
    bool Release(std::string_view path) { return Set(path, glm::vec2(0, 0)); }
    bool Set(std::string_view path, glm::vec2 value);
    bool Set(std::string_view path, float value) { return Set(path, glm::vec2(value, 0)); }
    // Pressed for `frames` updates (at least one), then released.
    bool Hold(std::string_view path, int frames);

    void MovePointer(glm::vec2 position);  // the mouse (connected when missing)
    // A finger: begins, moves and lifts the primary touch.
    void BeginTouch(glm::vec2 position);
    void MoveTouch(glm::vec2 position);
    void EndTouch();

    // Runs `step` at the start of the update `frames` updates from now (0: the next).
    void At(int frames, std::function<void()> step);
    // A script: {"steps": [{"frame": 0, "press": "<Keyboard>/e"}, ...]}. False
    // with a logged error when it is unusable; bad steps are skipped.
    bool LoadScript(std::string_view json, std::string_view source);
    bool Idle() const { return _steps.empty(); }
    int Frame() const { return _frame; }

private:
    struct Step {
        int frame;
        std::function<void()> run;
    };
    void OnBeginUpdate();
    InputDevice* DeviceFor(std::string_view path, std::string& control);

    InputSystem& _system;
    std::vector<Step> _steps;
    int _frame = 0;
    Subscription _update;
};

}  // namespace engine
