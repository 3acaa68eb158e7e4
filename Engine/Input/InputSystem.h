#pragma once

#include <cstdint>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/System.h"
#include "Engine/Input/AnyButtonPress.h"
#include "Engine/Input/InputDevice.h"
#include "Engine/Input/InputTypes.h"

namespace engine {

class InputActionAsset;
class InputActionMap;
class InputBackend;

// The devices, their controls and the enabled action maps. Sources (the SDL
// window, the scripted device) queue control changes; Update applies them in
// order once a frame and lets every enabled map evaluate each change, so all
// callbacks of a frame arrive from Update, on the main thread.
//
// Pointer positions are screen pixels with the origin at the bottom left.
//
// In a running engine it is the engine system Engine::GetSystem<InputSystem>()
// and updates at the start of every frame.
class InputSystem : public System {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The system set with SetCurrent, else the current engine's, else null.
    static InputSystem* Current();
    static void SetCurrent(InputSystem* system);

    int Order() const override { return -100; }
    void BeginFrame() override;

    // An actions asset by content address, read once per system; null with a
    // logged error when it is missing or unusable.
    std::shared_ptr<const InputActionAsset> LoadActions(const std::string& address);

    // Devices added before the first Update, or said to be present at start
    // (found when a source opens), are not reported as added.
    InputDevice& AddDevice(InputDeviceKind kind, std::string description = {}, bool presentAtStart = false);
    // Releases the device's pressed controls (ending actions), then removes it.
    void RemoveDevice(int id);
    void ReportConfigurationChanged(int id);
    std::vector<InputDevice*> Devices() const;
    InputDevice* FindDevice(int id) const;
    InputDevice* FirstDevice(InputDeviceKind kind) const;
    bool AnyGamepad() const;
    bool Started() const { return _started; }

    Event<const InputDevice&, InputDeviceChange> OnDeviceChange;
    AnyButtonPress& OnAnyButtonPress() { return _anyButtonPress; }
    // Each applied change, before the maps see it (control-scheme switching listens here).
    Event<const InputControl&> OnControlChanged;
    // Around the application of each frame's changes; the argument is the unscaled frame time.
    Event<float> OnBeginUpdate;
    Event<float> OnEndUpdate;

    void Queue(int deviceId, std::string_view control, glm::vec2 value);
    void Queue(int deviceId, std::string_view control, float value) { Queue(deviceId, control, {value, 0}); }
    void Update(float unscaledDeltaTime = 0);
    // Whether the button went down in the latest update and is still held:
    // a press of this frame, not one carried over from an earlier frame.
    bool WasPressedThisFrame(const InputControl& control) const;

    // The device whose pointer moved last (mouse or touch screen), or null.
    InputDevice* CurrentPointer() const;
    glm::vec2 PointerPosition() const;

    bool CursorVisible() const { return _cursorVisible; }
    void SetCursorVisible(bool visible);
    // Moves the mouse cursor (and the mouse's position control) to `position`.
    void WarpMousePosition(glm::vec2 position);
    void SetBackend(InputBackend* backend);

    // Enabled maps, in the order they were enabled.
    void Register(InputActionMap* map);
    void Unregister(InputActionMap* map);
    size_t EnabledMapCount() const { return _maps.size(); }

private:
    struct Change {
        int deviceId;
        std::string control;
        glm::vec2 value;
    };

    void Apply(InputControl& control, glm::vec2 value);
    std::string UniqueName(InputDeviceKind kind) const;

    std::vector<std::unique_ptr<InputDevice>> _devices;
    std::deque<Change> _queue;
    std::vector<InputActionMap*> _maps;
    std::vector<std::pair<int, std::string>> _resetNextFrame;
    AnyButtonPress _anyButtonPress;
    std::map<std::string, std::shared_ptr<const InputActionAsset>> _actionAssets;
    InputBackend* _backend = nullptr;
    int _nextDeviceId = 1;
    int _currentPointer = 0;
    bool _started = false;
    bool _cursorVisible = true;
    bool _updating = false;
    std::int64_t _updateCount = 0;
};

}  // namespace engine
