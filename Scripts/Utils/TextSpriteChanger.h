#pragma once

#include <vector>

#include "Engine/Core/Component.h"

// Swaps the inline input icons of a text for the current controls. Until the
// text effects are built it only keeps the list of live instances.
class TextSpriteChanger : public engine::Component {
public:
    static const std::vector<TextSpriteChanger*>& LiveInstances();

    void SetupControllerIcons() {}

    void Awake() override;
    void OnDestroy() override;
};
