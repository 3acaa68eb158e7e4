#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/EventHandlers.h"

namespace engine {

class Dropdown;

// On each item of a shown dropdown list: cancel on an item hides the list.
class DropdownItem : public Component, public ICancelHandler {
public:
    void SetDropdown(Dropdown* dropdown);
    void OnCancel(BaseEventData& data) override;

private:
    Ref<Dropdown> _dropdown;
};

}  // namespace engine
