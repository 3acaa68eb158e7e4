#pragma once

// The player's settings. Until the settings window and its store exist, every
// getter answers the setting's default.
class SettingsWindow {
public:
    struct Defaults {
        static constexpr float TapSensitivity = 0.16f;
        static constexpr float MovementZoomFactor = 0;
    };
    struct Values {
        static float TapSensitivity();
        static bool TouchInputIsJoystick();
        static float MovementZoomFactor();
    };
};
