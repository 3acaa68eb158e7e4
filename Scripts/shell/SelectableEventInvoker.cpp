/*
 * Passes a selection or deselection on twice: first to subscribers in code, with the object's
 * transform, then to the messages wired in content, which Reflect exposes under the names of the
 * public events.
 */
#include "Scripts/shell/SelectableEventInvoker.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"

TEATIME_COMPONENT(SelectableEventInvoker);

void SelectableEventInvoker::Reflect(engine::TypeBuilder& type) {
    type.Field("OnSelectEvent", &SelectableEventInvoker::_onSelectWired)
        .Field("OnDeselectEvent", &SelectableEventInvoker::_onDeselectWired);
}

void SelectableEventInvoker::OnSelect(engine::BaseEventData&) {
    OnSelectEvent.Raise(GetTransform());
    _onSelectWired.Invoke();
}

void SelectableEventInvoker::OnDeselect(engine::BaseEventData&) {
    OnDeselectEvent.Raise(GetTransform());
    _onDeselectWired.Invoke();
}
