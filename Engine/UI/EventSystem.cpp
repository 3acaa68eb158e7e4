/*
 * Turns a frame's pointer state, navigation steps and text into events on UI objects.
 * ProcessPointer raycasts first, then sends exits and enters, and then runs press, drag and
 * release in that order, with _pointer carrying the state from one frame to the next. Navigation,
 * submit, cancel and text skip the raycast and go to the selected object. Selection changes pass
 * through the two-argument SetSelectedGameObject, which refuses to be re-entered from the handlers
 * it calls.
 */
#include "Engine/UI/EventSystem.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/CanvasWalker.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiInputModule.h"
#include "Engine/UI/UiSystem.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::EventSystem, EventSystem);

GameObject* BaseEventData::SelectedObject() const { return _system ? _system->CurrentSelectedGameObject() : nullptr; }

void EventSystem::Reflect(TypeBuilder& type) {
    type.Field("firstSelected", &EventSystem::_firstSelected)
        .Field("sendNavigationEvents", &EventSystem::_sendNavigationEvents)
        .Field("dragThreshold", &EventSystem::_dragThreshold);
}

EventSystem* EventSystem::Current() {
    UiSystem* system = UiSystem::Find();
    return system ? system->CurrentEventSystem() : nullptr;
}

void EventSystem::SetCurrent(EventSystem* system) { UiSystem::Current().SetCurrentEventSystem(system); }

// Joins the shared list once, even if enabled again while still in it, so the list keeps the order
// of enabling.
void EventSystem::OnEnable() {
    auto& list = UiSystem::Current()._eventSystems;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

// Leaves the list and drops the explicit current pointer if it is this one, so the UI system keeps
// no pointer to a disabled event system. Does nothing when there is no UI system.
void EventSystem::OnDisable() {
    if (UiSystem* system = UiSystem::Find()) {
        std::erase(system->_eventSystems, this);
        if (system->_eventSystem == this) system->_eventSystem = nullptr;
    }
}

// A selection made before Start wins over the configured first object.
void EventSystem::Start() {
    if (!_selected && _firstSelected) SetSelectedGameObject(_firstSelected.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    BaseEventData data(this);
    SetSelectedGameObject(object, data);
}

// The re-entry test comes first, so a handler that asks for a selection during OnDeselect or
// OnSelect is logged and refused, even for the object already selected. Selecting the current
// object again otherwise returns without sending events.
void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData& data) {
    if (_alreadySelecting) {
        Log::Error("UI selection of '" + std::string(object ? object->Name() : "nothing") +
                   "' asked for while another selection is in progress");
        return;
    }
    if (_selected.Get() == object) return;
    _alreadySelecting = true;
    GameObject* previous = _selected.Get();
    ExecuteEvents::Execute<IDeselectHandler>(previous, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    _selected = object;
    // Stamped before OnSelect runs, so SelectedThisFrame is already true inside those handlers.
    // Clearing the selection counts as a change too.
    _selectedFrame = Time::FrameCount();
    ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    _alreadySelecting = false;
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    UiSystem* system = UiSystem::Find();
    if (!system) return;
    std::vector<UiElement> elements;
    CanvasWalker::Collect(system->RootCanvases(), elements);
    // Walked backwards because later elements are drawn over earlier ones, which puts the front
    // hit first, where ProcessPointer takes it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& element = *it;
        Graphic& graphic = *element.graphic;
        if (!element.raycastable || !element.blocksRaycasts || !graphic.RaycastTarget()) continue;
        if (element.clipped && !element.clip.Contains(screenPoint)) continue;
        RectTransform* rect = graphic.GetRectTransform();
        if (!rect) continue;
        // The conversion can yield no point, and the element is then skipped. The graphic's own
        // HitTest comes last, so it sees only points inside the rectangle.
        auto local = element.projection.ToLocal(*rect, screenPoint);
        if (!local || !element.rect.Contains(*local) || !graphic.HitTest(*local)) continue;
        RaycastResult result;
        result.gameObject = &graphic.GetGameObject();
        result.graphic = &graphic;
        result.canvas = element.canvas;
        result.sortingOrder = element.sortingOrder;
        result.depth = element.sequence;
        result.screenPosition = screenPoint;
        results.push_back(result);
    }
}

void EventSystem::Process() {
    if (UiInputModule* module = GetComponent<UiInputModule>(); module && module->IsActiveAndEnabled()) {
        module->Process(*this);
    }
}

namespace {
GameObject* ParentOf(GameObject* object) {
    Transform* parent = object ? object->GetTransform().Parent() : nullptr;
    return parent ? &parent->GetGameObject() : nullptr;
}

// Finds the nearest object that is at or above both, which may be one of the two. Gives null when
// either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ParentOf(x)) {
        for (GameObject* y = b; y; y = ParentOf(y)) {
            if (x == y) return x;
        }
    }
    return nullptr;
}
}  // namespace

// Moving from Panel/Button/Label to Panel/Icon exits Label, then Button, and enters Icon; Panel
// holds both and hears nothing. Both walks go from the innermost object outwards. pointerEnter
// changes between them, so exit handlers still see the old object and enter handlers the new one.
void EventSystem::HandleEnterExit(GameObject* target) {
    GameObject* old = _pointer.pointerEnter.Get();
    if (old == target) return;
    GameObject* common = CommonRoot(old, target);
    for (GameObject* at = old; at && at != common; at = ParentOf(at)) {
        ExecuteEvents::Execute<IPointerExitHandler>(at, [&](IPointerExitHandler& h) { h.OnPointerExit(_pointer); });
    }
    _pointer.pointerEnter = target;
    for (GameObject* at = target; at && at != common; at = ParentOf(at)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(at, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_pointer); });
    }
}

void EventSystem::ProcessPointer(glm::vec2 position, bool pressed, bool released) {
    _pointer.Reset();
    // Must come before position is overwritten: moving from x 100 to x 104 gives a delta of 4.
    _pointer.delta = position - _pointer.position;
    _pointer.position = position;
    RaycastAll(position, _hits);
    _pointer.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
    GameObject* over = _pointer.pointerCurrentRaycast.gameObject.Get();
    HandleEnterExit(over);
    // A press and a release in the same frame both run, so a quick tap can still click. A release
    // with no press in progress is ignored.
    if (pressed) Press(over);
    if (_pointer.pressed) Drag();
    if (released && _pointer.pressed) Release(over);
}

void EventSystem::Press(GameObject* over) {
    PointerEventData& d = _pointer;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Pressing anything that cannot take the selection clears it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != _selected.Get()) SetSelectedGameObject(nullptr, d);
    GameObject* pressedObject =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not pointer down still has to be remembered as pressed, or
    // Release would find nothing to match.
    if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    double now = Time::UnscaledTimeSinceStart();
    if (pressedObject && pressedObject == d.pointerPress.Get() && now - d.clickTime < 0.3) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressedObject;
    d.rawPointerPress = over;
    // Looked up apart from the pressed object, so a press on a button can also arm a draggable
    // ancestor around it.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
}

// Runs each frame while the pointer is held, the press frame included. With the default threshold
// of 10, a press at (100, 100) begins to drag at (106, 108), exactly 10 pixels away.
void EventSystem::Drag() {
    PointerEventData& d = _pointer;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        bool far = glm::length(d.position - d.pressPosition) >= _dragThreshold;
        if (d.useDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A press that turned into a drag of something else is no longer a click.
        if (GameObject* pressed = d.pointerPress.Get(); pressed && pressed != drag) {
            // The pressed object gets its pointer up now, because clearing pointerPress means
            // Release will send it neither an up nor a click.
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
    }
    // A held pointer that did not move this frame sends no OnDrag. The target is read again
    // because a begin handler may have changed it.
    if (d.delta != glm::vec2(0)) {
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

// Sends up, then click, then end drag, and clears the press state last so that the handlers can
// still read it. A click needs the nearest click handler under the pointer to be the object that
// took the press, so releasing elsewhere sends only the up.
void EventSystem::Release(GameObject* over) {
    PointerEventData& d = _pointer;
    GameObject* pressed = d.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (pressed && pressed == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.pressed = false;
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

// With nothing selected, the step is spent on selecting the first object, if it is active, and is
// not passed on as a move.
void EventSystem::ProcessMove(glm::ivec2 step) {
    if (!_sendNavigationEvents || step == glm::ivec2(0)) return;
    GameObject* selected = _selected.Get();
    if (!selected) {
        if (GameObject* first = _firstSelected.Get(); first && first->ActiveInHierarchy()) SetSelectedGameObject(first);
        return;
    }
    AxisEventData data(this);
    data.moveVector = glm::vec2(step);
    // Horizontal wins on a diagonal: a step of (1, 1) gives Right, while moveVector keeps both
    // parts.
    if (step.x != 0) {
        data.moveDir = step.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    } else {
        data.moveDir = step.y > 0 ? MoveDirection::Up : MoveDirection::Down;
    }
    ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(data); });
}

bool EventSystem::SelectedThisFrame() const { return _selectedFrame == Time::FrameCount(); }

// Needs no check for an empty selection, since Execute returns at once on null; ProcessCancel
// relies on the same.
void EventSystem::ProcessSubmit() {
    if (!_sendNavigationEvents) return;
    BaseEventData data(this);
    ExecuteEvents::Execute<ISubmitHandler>(_selected.Get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
}

void EventSystem::ProcessCancel() {
    if (!_sendNavigationEvents) return;
    BaseEventData data(this);
    ExecuteEvents::Execute<ICancelHandler>(_selected.Get(), [&](ICancelHandler& h) { h.OnCancel(data); });
}

// Calls the input field directly instead of through a handler interface, so turning navigation
// events off does not stop typing or backspace.
void EventSystem::ProcessTextInput(const std::string& utf8) {
    GameObject* selected = _selected.Get();
    if (InputField* field = selected ? selected->GetComponent<InputField>() : nullptr) field->ProcessTextInput(utf8);
}

void EventSystem::ProcessBackspace() {
    GameObject* selected = _selected.Get();
    if (InputField* field = selected ? selected->GetComponent<InputField>() : nullptr) field->Backspace();
}

}  // namespace engine
