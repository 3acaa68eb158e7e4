#pragma once

#include "Scripts/shell/InteractableItem.h"

namespace engine {
class TypeBuilder;
}

// The village signpost: using it opens the world map window.
class MapSignpost : public InteractableItem {
public:
    static void Reflect(engine::TypeBuilder& type);

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;
};
