/*
 * Queues raw device changes and applies them once per frame, passing each to the enabled action
 * maps. BeginFrame calls Update, which first returns per-frame controls to zero, then drains the
 * queue through Apply; Apply stores the value and notifies OnControlChanged, then the maps, then
 * _anyButtonPress. Callbacks may add or remove devices and maps, so Apply walks a copy of the map
 * list and queued changes name their device by id instead of by pointer.
 */
#include "Engine/Input/InputSystem.h"

#include <algorithm>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/JsonAsset.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/InputActionAsset.h"
#include "Engine/Input/InputActionMap.h"
#include "Engine/Input/InputBackend.h"

namespace engine {

namespace {
InputSystem* currentSystem = nullptr;

bool ResetsEachFrame(const std::string& name) {
    return name == "delta" || name == "scroll" || name == "primaryTouch/delta";
}
}  // namespace

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    for (auto* map : _maps) {
        // Clears each map's pointer to this system, so a map destroyed later does not call
        // Unregister on it.
        map->ForgetSystem();
    }
    _maps.clear();
    _anyButtonPress.CompleteAll();
    if (currentSystem == this) {
        currentSystem = nullptr;
    }
}

InputSystem* InputSystem::Current() {
    if (currentSystem) {
        return currentSystem;
    }
    return Engine::HasCurrent() ? &Engine::Current().GetSystem<InputSystem>() : nullptr;
}

void InputSystem::BeginFrame() { Update(Time::UnscaledDeltaTime()); }

std::shared_ptr<const InputActionAsset> InputSystem::LoadActions(const std::string& address) {
    if (auto found = _actionAssets.find(address); found != _actionAssets.end()) {
        return found->second;
    }
    if (!Engine::HasCurrent()) {
        Log::Error("Input actions \"" + address + "\" asked for with no engine to load them");
        return nullptr;
    }
    auto json = Engine::Current().Assets().Load<JsonAsset>(address);
    if (!json) {
        return nullptr;
    }
    std::shared_ptr<const InputActionAsset> asset = InputActionAsset::FromJson(json->Data(), address);
    // Only successes are cached, so a failed address is tried again on the next call.
    if (asset) {
        _actionAssets[address] = asset;
    }
    return asset;
}
void InputSystem::SetCurrent(InputSystem* system) { currentSystem = system; }

std::string InputSystem::UniqueName(InputDeviceKind kind) const {
    std::string base(DeviceKindName(kind));
    std::string name = base;
    // With a base of "Gamepad" the names run Gamepad, Gamepad1, Gamepad2; the first free one is
    // taken, so a removed device's name is used again.
    for (int suffix = 1; std::any_of(_devices.begin(), _devices.end(),
                                     [&](const auto& device) { return device->Name() == name; });
         ++suffix) {
        name = base + std::to_string(suffix);
    }
    return name;
}

InputDevice& InputSystem::AddDevice(InputDeviceKind kind, std::string description, bool presentAtStart) {
    _devices.push_back(std::make_unique<InputDevice>(_nextDeviceId++, kind, UniqueName(kind), std::move(description)));
    InputDevice& device = *_devices.back();
    // Devices added before the first Update has finished, or flagged as present at start, are not
    // announced.
    if (_started && !presentAtStart) {
        OnDeviceChange.Raise(device, InputDeviceChange::Added);
    }
    return device;
}

void InputSystem::RemoveDevice(int id) {
    InputDevice* device = FindDevice(id);
    if (!device) {
        return;
    }
    // Let actions held by this device end before it goes. A callback may
    // remove the device itself meanwhile.
    for (InputControl* control : device->Controls()) {
        // Position is left alone: a zero would be a move to the corner and would make this device
        // the current pointer.
        if (control != device->Position() && control->Magnitude() > 0) {
            Apply(*control, {0, 0});
            device = FindDevice(id);
            if (!device) {
                return;
            }
        }
    }
    auto it = std::find_if(_devices.begin(), _devices.end(), [id](const auto& entry) { return entry->Id() == id; });
    if (it == _devices.end()) {
        return;
    }
    // Kept alive until the listeners below have run; by then FindDevice no longer finds it.
    std::unique_ptr<InputDevice> removed = std::move(*it);
    _devices.erase(it);
    std::erase_if(_queue, [id](const Change& change) { return change.deviceId == id; });
    if (_currentPointer == id) {
        _currentPointer = 0;
    }
    OnDeviceChange.Raise(*removed, InputDeviceChange::Removed);
}

void InputSystem::ReportConfigurationChanged(int id) {
    if (InputDevice* device = FindDevice(id)) {
        OnDeviceChange.Raise(*device, InputDeviceChange::ConfigurationChanged);
    }
}

std::vector<InputDevice*> InputSystem::Devices() const {
    std::vector<InputDevice*> result;
    result.reserve(_devices.size());
    for (const auto& device : _devices) {
        result.push_back(device.get());
    }
    return result;
}

InputDevice* InputSystem::FindDevice(int id) const {
    for (const auto& device : _devices) {
        if (device->Id() == id) {
            return device.get();
        }
    }
    return nullptr;
}

InputDevice* InputSystem::FirstDevice(InputDeviceKind kind) const {
    for (const auto& device : _devices) {
        if (device->Kind() == kind) {
            return device.get();
        }
    }
    return nullptr;
}

bool InputSystem::AnyGamepad() const { return FirstDevice(InputDeviceKind::Gamepad) != nullptr; }

void InputSystem::Queue(int deviceId, std::string_view control, glm::vec2 value) {
    _queue.push_back({deviceId, std::string(control), value});
}

void InputSystem::Update(float unscaledDeltaTime) {
    if (_updating) {
        Log::Warning("InputSystem::Update called from inside an input callback; ignored");
        return;
    }
    _updating = true;
    ++_updateCount;
    OnBeginUpdate.Raise(unscaledDeltaTime);
    // Zeros go in front of new reports. After a delta of (5, 0), a fresh (5, 0) is applied as zero
    // and then (5, 0); behind it the zero would wipe the motion, and without it Apply would see no
    // change and notify no one.
    for (auto& [deviceId, control] : _resetNextFrame) {
        _queue.push_front({deviceId, control, {0, 0}});
    }
    _resetNextFrame.clear();
    // Changes queued by callbacks during this frame wait for the next one, so
    // a callback that feeds the pointer (a map cursor) cannot loop.
    size_t count = _queue.size();
    // A callback that removes a device also drops its queued changes, so the queue can run out
    // before count does.
    for (size_t i = 0; i < count && !_queue.empty(); ++i) {
        Change change = std::move(_queue.front());
        _queue.pop_front();
        InputDevice* device = FindDevice(change.deviceId);
        InputControl* control = device ? device->Ensure(change.control) : nullptr;
        if (control) {
            Apply(*control, change.value);
        }
    }
    _started = true;
    _updating = false;
    OnEndUpdate.Raise(unscaledDeltaTime);
}

void InputSystem::Apply(InputControl& control, glm::vec2 value) {
    if (control.Value() == value) {
        return;
    }
    // Read before the value changes: 0.4 to 0.6 crosses PressPoint and is a press, 0.6 to 0.9 is
    // not.
    bool wasPressed = control.IsButton() && control.IsPressed();
    control.SetValue(value);
    // Stamped before any action hears of it, so its callbacks can ask.
    if (control.IsButton() && !wasPressed && control.IsPressed()) control.SetPressedInUpdate(_updateCount);
    InputDevice& device = control.Device();
    if (&control == device.Position()) {
        _currentPointer = device.Id();
    }
    if (ResetsEachFrame(control.Name()) && value != glm::vec2(0, 0)) {
        _resetNextFrame.emplace_back(device.Id(), control.Name());
    }
    OnControlChanged.Raise(control);
    auto devices = Devices();
    // Listeners may enable or disable maps. The copy keeps the loop steady, the check against
    // _maps passes over one unregistered meanwhile, and one registered meanwhile first hears the
    // next change.
    auto maps = _maps;
    for (InputActionMap* map : maps) {
        if (std::find(_maps.begin(), _maps.end(), map) != _maps.end()) {
            map->OnControlChanged(control, devices);
        }
    }
    if (control.IsButton() && !wasPressed && control.IsPressed()) {
        _anyButtonPress.Push(control);
    }
}

bool InputSystem::WasPressedThisFrame(const InputControl& control) const {
    // Needs the button still down: pressed and released within one update, it reads true only to
    // callbacks that run between the two.
    return control.IsButton() && control.IsPressed() && control.PressedInUpdate() == _updateCount;
}

InputDevice* InputSystem::CurrentPointer() const {
    // The pointer whose position changed last wins; then the first mouse, then the first touch
    // screen, else null.
    if (InputDevice* device = FindDevice(_currentPointer)) {
        return device;
    }
    if (InputDevice* mouse = FirstDevice(InputDeviceKind::Mouse)) {
        return mouse;
    }
    return FirstDevice(InputDeviceKind::Touchscreen);
}

glm::vec2 InputSystem::PointerPosition() const {
    InputDevice* pointer = CurrentPointer();
    return pointer ? pointer->Position()->Value() : glm::vec2(0, 0);
}

void InputSystem::SetCursorVisible(bool visible) {
    // Remembered without a backend too, so SetBackend can pass it on to one attached later.
    _cursorVisible = visible;
    if (_backend) {
        _backend->SetCursorVisible(visible);
    }
}

void InputSystem::WarpMousePosition(glm::vec2 position) {
    if (_backend) {
        _backend->WarpMouse(position);
    }
    if (InputDevice* mouse = FirstDevice(InputDeviceKind::Mouse)) {
        // Queued rather than applied, so actions and PointerPosition see the move only when an
        // Update drains the queue, with or without a backend.
        Queue(mouse->Id(), "position", position);
    }
}

void InputSystem::SetBackend(InputBackend* backend) {
    _backend = backend;
    if (_backend) {
        _backend->SetCursorVisible(_cursorVisible);
    }
}

void InputSystem::Register(InputActionMap* map) {
    // A map listed twice would hear each change twice.
    if (std::find(_maps.begin(), _maps.end(), map) == _maps.end()) {
        _maps.push_back(map);
    }
}

void InputSystem::Unregister(InputActionMap* map) { std::erase(_maps, map); }

}  // namespace engine
