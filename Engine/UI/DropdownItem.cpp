/*
 * Passes a cancel on a list item to the dropdown it was given, and ignores it when there is none.
 */
#include "Engine/UI/DropdownItem.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/UI/Dropdown.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::DropdownItem, DropdownItem);

void DropdownItem::SetDropdown(Dropdown* dropdown) { _dropdown = dropdown; }

void DropdownItem::OnCancel(BaseEventData&) {
    if (Dropdown* dropdown = _dropdown.Get()) dropdown->Hide();
}

}  // namespace engine
