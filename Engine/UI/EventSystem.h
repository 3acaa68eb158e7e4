#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerEventData.h"

namespace engine {

class GameObject;
class TypeBuilder;

// The UI's selection and the pointer's path through it. It raycasts the
// canvases under the pointer and sends enter and exit as the pointer moves,
// down on a press (a selectable selects itself there; pressing anything
// else clears the selection), up on the release and a click when the release
// is over the object that took the press; a press that moves past the drag
// threshold becomes a drag instead of a click. Navigation steps, submit and
// cancel go to the selected object while navigation events are on.
//
// The first enabled event system is the current one unless another is made
// current. It reads input from a UiInputModule on its object, or from
// whoever calls the Process functions.
class EventSystem : public Component {
public:
    static void Reflect(TypeBuilder& type);
    static EventSystem* Current();
    static void SetCurrent(EventSystem* system);

    EventSystem() = default;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the old object, then selects the new one; null clears the
    // selection. Ignored (and logged) while a selection is in progress.
    void SetSelectedGameObject(GameObject* object);
    void SetSelectedGameObject(GameObject* object, BaseEventData& data);
    bool AlreadySelecting() const { return _alreadySelecting; }
    // Whether the selection changed during the current frame.
    bool SelectedThisFrame() const;
    GameObject* FirstSelectedGameObject() const { return _firstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* object) { _firstSelected = object; }
    bool SendNavigationEvents() const { return _sendNavigationEvents; }
    void SetSendNavigationEvents(bool value) { _sendNavigationEvents = value; }
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Every raycast target under the screen point, front to back.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
    // Whether the pointer was over a UI element when it was last processed.
    bool IsPointerOverGameObject() const { return _pointer.pointerCurrentRaycast.IsValid(); }
    const PointerEventData& Pointer() const { return _pointer; }

    // One frame of input: the pointer at `position`, pressed or released this frame.
    void ProcessPointer(glm::vec2 position, bool pressed, bool released);
    void ProcessMove(glm::ivec2 step);
    void ProcessSubmit();
    void ProcessCancel();
    // Typed text (the window's text events) and backspace, for the selected input field.
    void ProcessTextInput(const std::string& utf8);
    void ProcessBackspace();
    // Reads the input module on this object, if there is one (the UI does so once a frame).
    void Process();

private:
    void HandleEnterExit(GameObject* target);
    void Press(GameObject* over);
    void Release(GameObject* over);
    void Drag();

    Ref<GameObject> _selected;
    Ref<GameObject> _firstSelected;
    bool _sendNavigationEvents = true;
    float _dragThreshold = 10;
    bool _alreadySelecting = false;
    // The frame the selection last changed: a key that opened a menu this
    // frame must not also press the button the menu selected.
    std::int64_t _selectedFrame = -1;
    PointerEventData _pointer{this};
    std::vector<RaycastResult> _hits;
};

}  // namespace engine
