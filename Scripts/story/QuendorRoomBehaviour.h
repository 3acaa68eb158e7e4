#pragma once

#include "Engine/Core/Component.h"

// The start of the Quendor room: the player walks in; one who brings the
// king's reference sits down in the late light and meets Savi.
class QuendorRoomBehaviour : public engine::Component {
public:
    static constexpr const char* Villager = "Savi";
    static constexpr float MeetingTimeOfDay = 0.6f;

    void Start() override;
};
