#pragma once

// The player's settings. Until the settings window and its store exist, every
// getter answers the setting's default.
class SettingsWindow {
public:
    // Set when the type is first used; the camera's first frame puts in the
    // platform's movement zoom and zoom factor, and they stay for the process.
    struct Defaults {
        static constexpr float TapSensitivity = 0.16f;
        static inline float MovementZoomFactor = 0;
        static inline float CameraZoom = 50;
        static inline float CameraZoomFactor = 1;
    };
    struct Values {
        static float TapSensitivity();
        static bool TouchInputIsJoystick();
        static float MovementZoomFactor();
    };

    // Puts the chosen language into force. Languages come with localisation;
    // until then the game stays in its first language.
    static void ApplyLanguage();
    // Puts the saved volumes onto the game's mixer; the sound component calls
    // it when it first meets the mixer. Until saved settings exist the mixer
    // keeps its authored levels.
    static void ApplyAllSettings();
};
