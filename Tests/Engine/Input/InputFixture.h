/*
 * Supplies what the input tests share: a current InputSystem with a script to feed it, the game's
 * action asset, and a log with a listener that fills it. A test plays input through script, calls
 * system.Update() and then reads the CallbackLog.
 */
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/InputUser.h"
#include "Engine/Input/ScriptedInput.h"

namespace engine::testing {

inline std::string ContentPath(const std::string& relative) {
    // The environment variable replaces the content folder; without it the path is relative to the
    // working directory, as in "Content/Input/...".
    const char* root = std::getenv("TEATIME_CONTENT");
    return std::string(root ? root : "Content") + "/" + relative;
}

inline std::shared_ptr<InputActionAsset> GameControls() {
    auto asset = InputActionAsset::LoadFile(ContentPath("Input/PlayerControls.inputactions.json"));
    // Records a failure but does not stop, so a caller can still receive null.
    EXPECT_NE(asset, nullptr);
    return asset;
}

// What a handler saw, one line per callback: "Interact Performed /Keyboard/e 1,0".
struct CallbackLog {
    std::vector<InputActionContext> calls;
    void Add(const InputActionContext& context) { calls.push_back(context); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& call : calls) {
            // Gives name and phase, such as "Move Canceled". For the value, read calls instead.
            lines.push_back(call.actionName + " " + std::string(PhaseName(call.phase)));
        }
        return lines;
    }
    void Clear() { calls.clear(); }
};

// An object whose method handles actions; destroyable on demand.
class Listener : public Object {
public:
    // Keeps just a pointer, so the log must outlive the listener.
    explicit Listener(CallbackLog& log) : _log(&log) {}
    void HandleAction(const InputActionContext& context) { _log->Add(context); }
    void Other(const InputActionContext& context) { _log->Add(context); }
    void Destroy() { MarkDestroyed(); }

private:
    CallbackLog* _log;
};

class InputTest : public ::testing::Test {
protected:
    InputTest() { InputSystem::SetCurrent(&system); }
    // Runs before system is destroyed, so the current system is never left pointing at a dead one.
    ~InputTest() override { InputSystem::SetCurrent(nullptr); }

    // Desktop devices present at start, then the first frame.
    void StartWithKeyboardAndMouse() {
        script.Device(InputDeviceKind::Keyboard);
        script.Device(InputDeviceKind::Mouse);
        system.Update();
    }

    InputSystem system;
    ScriptedInput script{system};
};

}  // namespace engine::testing
