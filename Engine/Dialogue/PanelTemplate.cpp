/*
 * Instantiates a template by address under a parent, and logs a null result before passing it on
 * for Make to handle.
 */
#include "Engine/Dialogue/PanelTemplate.h"

#include "Engine/Assets/AssetLoader.h"

namespace engine {

GameObject* PanelTemplate::Instantiate(const std::string& address, Transform* parent, const std::string& what) {
    GameObject* object = AssetLoader::Current().InstantiateNow(address, parent);
    if (!object) {
        Log::Error("Panel template " + address + " (" + what + ") was not made");
    }
    return object;
}

}  // namespace engine
