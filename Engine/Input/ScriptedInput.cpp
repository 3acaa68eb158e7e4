/*
 * Feeds the input system with changes made by code or read from a script. Paths are resolved to a
 * device and a control, and the values go into the system's queue. Timed work waits in _steps;
 * OnBeginUpdate runs the steps that are due before the frame's changes are applied, so what they
 * queue counts in the same update. LoadScript only checks and schedules its steps, and their
 * control paths are resolved when they run.
 */
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Assets/JsonText.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Input/InputControlPath.h"
#include "Engine/Input/InputSystem.h"

namespace engine {

ScriptedInput::ScriptedInput(InputSystem& system) : _system(system) {
    _update = _system.OnBeginUpdate.Subscribe([this](float) { OnBeginUpdate(); });
}

InputDevice& ScriptedInput::Device(InputDeviceKind kind) {
    if (InputDevice* device = _system.FirstDevice(kind)) {
        return *device;
    }
    return Connect(kind);
}

InputDevice& ScriptedInput::Connect(InputDeviceKind kind, std::string description) {
    return _system.AddDevice(kind, std::move(description));
}

void ScriptedInput::Disconnect(InputDeviceKind kind) {
    if (InputDevice* device = _system.FirstDevice(kind)) {
        _system.RemoveDevice(device->Id());
    }
}

// Resolves a path to a device, connecting one if needed, and hands the control's name back through
// `control`, which is written only on success.
InputDevice* ScriptedInput::DeviceFor(std::string_view text, std::string& control) {
    auto path = InputControlPath::Parse(text);
    if (!path) {
        Log::Warning("Scripted input: \"" + std::string(text) + "\" is not a control path");
        return nullptr;
    }
    InputDevice* device = nullptr;
    if (path->Layout() == "Pointer") {
        // A pointer path takes an existing mouse, then an existing touch screen, and connects a
        // mouse only if there is neither.
        device = _system.FirstDevice(InputDeviceKind::Mouse);
        device = device ? device : _system.FirstDevice(InputDeviceKind::Touchscreen);
        device = device ? device : &Device(InputDeviceKind::Mouse);
    } else {
        InputDeviceKind kind;
        ParseDeviceKind(path->Layout(), kind);
        device = &Device(kind);
    }
    InputControl* resolved = device->Ensure(path->ControlName());
    if (!resolved) {
        Log::Warning("Scripted input: " + device->Name() + " has no control \"" + path->ControlName() + "\"");
        return nullptr;
    }
    control = resolved->Name();
    return device;
}

bool ScriptedInput::Set(std::string_view path, glm::vec2 value) {
    std::string control;
    InputDevice* device = DeviceFor(path, control);
    if (!device) {
        return false;
    }
    _system.Queue(device->Id(), control, value);
    return true;
}

bool ScriptedInput::Hold(std::string_view path, int frames) {
    if (!Press(path)) {
        return false;
    }
    // The text behind the view may be gone by the time the release runs.
    std::string copy(path);
    // Hold for 2 called before update 5 presses in update 5, still holds in 6 and releases in 7.
    // With 0 the press and the release would both fall in update 5, so at least 1 is used.
    At(std::max(frames, 1), [this, copy] { Release(copy); });
    return true;
}

void ScriptedInput::MovePointer(glm::vec2 position) {
    _system.Queue(Device(InputDeviceKind::Mouse).Id(), "position", position);
}

// The tap control changes before the press control, both at the start and at
// the end of a contact, so "Tap" callbacks come before "Press" callbacks.
void ScriptedInput::BeginTouch(glm::vec2 position) {
    int id = Device(InputDeviceKind::Touchscreen).Id();
    // Changes are applied in order, so the position is already up to date when tap and press
    // callbacks read it.
    _system.Queue(id, "primaryTouch/position", position);
    _system.Queue(id, "primaryTouch/tap", 1.0f);
    _system.Queue(id, "primaryTouch/press", 1.0f);
}

void ScriptedInput::MoveTouch(glm::vec2 position) {
    _system.Queue(Device(InputDeviceKind::Touchscreen).Id(), "primaryTouch/position", position);
}

void ScriptedInput::EndTouch() {
    int id = Device(InputDeviceKind::Touchscreen).Id();
    _system.Queue(id, "primaryTouch/tap", 0.0f);
    _system.Queue(id, "primaryTouch/press", 0.0f);
}

void ScriptedInput::At(int frames, std::function<void()> step) {
    // _frame is the number of the next update, or of the running one while its steps run.
    _steps.push_back({_frame + std::max(frames, 0), std::move(step)});
}

void ScriptedInput::OnBeginUpdate() {
    // Steps are taken out before they run, so a step may schedule more.
    std::vector<Step> due;
    for (auto it = _steps.begin(); it != _steps.end();) {
        if (it->frame <= _frame) {
            due.push_back(std::move(*it));
            it = _steps.erase(it);
        } else {
            ++it;
        }
    }
    // Older frames go first, and equal frames keep the order in which they were added. A step that
    // calls At(0) during frame 5 leaves an entry for 5, which runs in update 6 ahead of that
    // update's own steps.
    std::stable_sort(due.begin(), due.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    for (auto& step : due) {
        step.run();
    }
    // Raised only after the steps, so that At inside a step counts from the frame being run.
    ++_frame;
}

bool ScriptedInput::LoadScript(std::string_view text, std::string_view source) {
    using nlohmann::json;
    std::string where = "Input script " + std::string(source) + ": ";
    json root;
    std::string error;
    if (!ParseJson(text, std::string(source), root, error)) {
        Log::Error("Input script: " + error);
        return false;
    }
    if (!root.is_object() || !root.contains("steps") || !root["steps"].is_array()) {
        Log::Error(where + "expected an object with a list \"steps\"");
        return false;
    }
    // Reads 0.5 as (0.5, 0) and [3, 4] as (3, 4); anything else is refused and leaves `out`
    // unchanged.
    auto vec = [](const json& node, glm::vec2& out) {
        if (node.is_number()) {
            out = {node.get<float>(), 0};
            return true;
        }
        if (node.is_array() && node.size() == 2 && node[0].is_number() && node[1].is_number()) {
            out = {node[0].get<float>(), node[1].get<float>()};
            return true;
        }
        return false;
    };
    // Missing and non-text values both come back empty, so the chain below moves on to the next
    // operation.
    auto text_of = [](const json& step, const char* key) {
        auto it = step.find(key);
        return it != step.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    int index = 0;
    for (const auto& step : root["steps"]) {
        // Counted before any check, so messages number the steps from 1 with skipped ones
        // included.
        ++index;
        std::string bad = where + "step " + std::to_string(index) + " skipped: ";
        if (!step.is_object() || !step.contains("frame") || !step["frame"].is_number_integer() ||
            step["frame"].get<int>() < 0) {
            Log::Warning(bad + "needs a \"frame\" of zero or more");
            continue;
        }
        int frame = step["frame"].get<int>();
        glm::vec2 value{0, 0};
        InputDeviceKind kind;
        // The first operation that matches wins, so a step with both "press" and "release" only
        // presses. Frames count from the moment of loading: with _frame at 10, a step for frame 3
        // runs in update 13.
        if (auto path = text_of(step, "press"); !path.empty()) {
            At(frame, [this, path] { Press(path); });
        } else if (auto path = text_of(step, "release"); !path.empty()) {
            At(frame, [this, path] { Release(path); });
        } else if (auto path = text_of(step, "hold"); !path.empty()) {
            int frames = step.value("frames", 1);
            At(frame, [this, path, frames] { Hold(path, frames); });
        } else if (auto path = text_of(step, "set"); !path.empty()) {
            if (!step.contains("value") || !vec(step["value"], value)) {
                Log::Warning(bad + "\"set\" needs a \"value\" (a number or two)");
                continue;
            }
            At(frame, [this, path, value] { Set(path, value); });
        } else if (step.contains("pointer") && vec(step["pointer"], value)) {
            At(frame, [this, value] { MovePointer(value); });
        } else if (step.contains("touch") && vec(step["touch"], value)) {
            At(frame, [this, value] { BeginTouch(value); });
        } else if (step.contains("touchMove") && vec(step["touchMove"], value)) {
            At(frame, [this, value] { MoveTouch(value); });
        } else if (step.contains("lift")) {
            // The key alone is enough; its value is not read.
            At(frame, [this] { EndTouch(); });
        } else if (auto name = text_of(step, "connect"); ParseDeviceKind(name, kind)) {
            At(frame, [this, kind] { Connect(kind); });
        } else if (auto name = text_of(step, "disconnect"); ParseDeviceKind(name, kind)) {
            At(frame, [this, kind] { Disconnect(kind); });
        } else {
            Log::Warning(bad + "no known operation");
        }
    }
    // True even if every step was skipped.
    return true;
}

}  // namespace engine
