#pragma once

#include "Engine/Core/Component.h"

// The start of the dream room: the player sits, gets up after a while and
// only then has its input back.
class DreamRoomBehaviour : public engine::Component {
public:
    static constexpr float SittingSeconds = 3;
    static constexpr float GettingUpSeconds = 1;

    void Start() override;
};
