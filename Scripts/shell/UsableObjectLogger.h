#pragma once

#include <string>

#include "Scripts/shell/InteractableItem.h"

namespace engine {
class TypeBuilder;
}

// A usable object that only writes to the log what the player does with it:
// stands in the base scene so that walking up to things can be seen.
class UsableObjectLogger : public InteractableItem {
public:
    static void Reflect(engine::TypeBuilder& type);

    std::string Label;

    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;
    int Interactions() const { return _interactions; }

private:
    void Write(const char* what);
    int _interactions = 0;
};
