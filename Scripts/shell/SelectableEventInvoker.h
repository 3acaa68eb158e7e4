#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/WiredEvent.h"
#include "Engine/UI/EventHandlers.h"

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

// A plain selection observer for content: raises its events with its own
// object when the UI event system selects or deselects it. Content wires
// "OnSelectEvent" and "OnDeselectEvent" to messages; code subscribes.
class SelectableEventInvoker : public engine::Component, public engine::ISelectHandler, public engine::IDeselectHandler {
public:
    static void Reflect(engine::TypeBuilder& type);

    SelectableEventInvoker() = default;

    engine::Event<engine::Transform&> OnSelectEvent;
    engine::Event<engine::Transform&> OnDeselectEvent;

    void OnSelect(engine::BaseEventData& data) override;
    void OnDeselect(engine::BaseEventData& data) override;

private:
    engine::WiredEvent _onSelectWired;
    engine::WiredEvent _onDeselectWired;
};
