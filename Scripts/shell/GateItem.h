#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Ref.h"
#include "Scripts/shell/InteractableItem.h"

namespace engine {
class GameObject;
class Sprite;
class TypeBuilder;
}  // namespace engine

enum class GateType { HFlip = 0, VFlip = 1, SpriteChange = 2 };

// A gate that swings (or is swapped for another look) once its condition
// holds, and with that frees or blocks the path through its obstacle.
// Using it again sets the same state again: a gate is never toggled back.
class GateItem : public InteractableItem {
public:
    static constexpr const char* ClosedAlert = "GateisClosedAlert";

    static void Reflect(engine::TypeBuilder& type);

    std::string Conditions;
    engine::Ref<engine::GameObject> Obstacle;
    GateType Type = GateType::HFlip;
    std::shared_ptr<engine::Sprite> ReplacementSprite;
    int ReplacementSpriteOrder = 0;
    std::string AlertMessageOverride;
    bool NormallyOpen = false;

    bool Activated() const { return _activated; }

    void Start() override;
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
    void OnPlayerInteract() override;

private:
    void Outline(bool on);

    bool _initFlipState = false;
    bool _activated = false;
};
