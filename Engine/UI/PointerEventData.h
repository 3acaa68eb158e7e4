#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Ref.h"

namespace engine {

class Canvas;
class EventSystem;
class GameObject;
class Graphic;

// What every UI event carries; a handler marks it used to stop others acting on it.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : _system(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* GetEventSystem() const { return _system; }
    GameObject* SelectedObject() const;
    bool Used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }

private:
    EventSystem* _system;
    bool _used = false;
};

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;              // drawing order within all canvases; higher is in front
    glm::vec2 screenPosition{0, 0};
    bool IsValid() const { return gameObject.Alive(); }
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    MoveDirection moveDir = MoveDirection::None;
    glm::vec2 moveVector{0, 0};
};

// The pointer as the event system follows it from press to release.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};
    glm::vec2 pressPosition{0, 0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool pressed = false;
};

}  // namespace engine
