/*
 * Turns an asset and map name into a new, not yet enabled map by loading the asset through the
 * current input system; without a system the result is null.
 */
#include "Engine/Input/InputActionMapReference.h"

#include "Engine/Core/Log.h"
#include "Engine/Input/InputActionMap.h"
#include "Engine/Input/InputSystem.h"

namespace engine {

std::unique_ptr<InputActionMap> InputActionMapReference::Instantiate() const {
    if (Empty()) {
        Log::Error("An action map was asked for but none is set");
        return nullptr;
    }
    InputSystem* system = InputSystem::Current();
    auto loaded = system ? system->LoadActions(asset) : nullptr;
    return loaded ? InputActionMap::Create(*loaded, map) : nullptr;
}

}  // namespace engine
