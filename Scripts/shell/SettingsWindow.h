#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionMapReference.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/shell/ScreenActionMap.h"

namespace engine {
class Dropdown;
class GameObject;
class RectTransform;
class Slider;
class Toggle;
class Transform;
class TypeBuilder;
}  // namespace engine

class LanguageFont;

// The game's one place for player settings, and the window that changes them.
//
// The static side holds the keys, the defaults and typed getters over the
// settings store, pushes the stored settings into the engine at start-up
// (ApplyAllSettings) and puts the stored language into force. The window is
// made from its template by Open; every control writes through to the store
// at once and is applied at once, and the file is written half a second
// after the window closes.
class SettingsWindow : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/SettingsWindow.template";

    struct Strings {
        static constexpr const char* Language = "SetLanguage";
        static constexpr const char* MusicVol = "MusicVol1";
        static constexpr const char* SfxVol = "SfxVol1";
        static constexpr const char* ScreenMode = "ScreenMode";
        static constexpr const char* TextureQuality = "TextureQuality";
        static constexpr const char* Vsync = "VSync";
        static constexpr const char* MixerMusic = "MusicVolume";
        static constexpr const char* MixerSfx = "SfxVolume";
        static constexpr const char* TapSensitivity = "TapSensitivity";
        static constexpr const char* MovementZoomFactor = "MovementZoomFactor";
        static constexpr const char* TouchInputJoystick = "TouchInputJoystick";
        static constexpr const char* TextAnimationDisabled = "TextAnimationDisabled";
        static constexpr const char* CloudSaveDisabled = "CloudSaveDisabled";
    };

    // The camera's movement zoom and zoom factor are the platform's; the
    // movement zoom is known from start-up, so the window at the title shows
    // what the game will use.
    struct Defaults {
        static constexpr float TapSensitivity = 0.16f;
        static constexpr float PlatformMovementZoomFactor = 0.9f;
        static inline float MovementZoomFactor = PlatformMovementZoomFactor;
        static inline float CameraZoom = 50;
        static inline float CameraZoomFactor = 1;
        static constexpr int TargetFrameRate = 60;
    };

    struct Params {
        static constexpr const char* InventoryPrefix = "inventory_";
        static constexpr const char* SavePrefix = "save_";
    };

    struct Language {
        std::string Code;
        std::string NameEnglish;  // also the conversation system's name of the language
        std::string NameNative;   // what the player sees
        std::string steamLocale;  // a desktop store's locale name; the game does not read it
    };

    enum class FontVariant { Regular = 0, Handwritten = 1 };

    // In the order every list of languages is shown in.
    static const std::vector<Language>& Languages();
    static const Language* FindLanguage(std::string_view code);
    static const Language& English();
    // "Default" for English, the English name for the others.
    static std::string DialogueLanguageName(const Language& language);

    struct Values {
        static float MusicVolume();
        static float SfxVolume();
        static float MusicVolumeComp();
        static float SfxVolumeComp();
        static int ScreenMode();
        static int TextureQuality();
        static int Vsync();
        // A stored code the game does not know reads as English.
        static const Language& CurrentLanguage();
        static float TapSensitivity();
        static bool TouchInputIsJoystick();
        static float MovementZoomFactor();
        static void SetMovementZoomFactor(float value);
        static bool TextAnimationDisabled();
        static bool CloudSaveDisabled();
    };

    static void Reflect(engine::TypeBuilder& type);

    // Makes the window from its template; `window` names the page asked for
    // ("Settings", "Controls"), `onClose` runs when it closes.
    static void Open(const std::string& window, std::function<void()> onClose = {});
    static void ApplyAllSettings();
    // The stored language (English for an unknown code) becomes the
    // conversation system's, and the screens' texts follow when told.
    static void ApplyLanguage();
    // Stores a known code, applies it and writes the settings file soon; an
    // unknown code changes nothing.
    static void SetLanguage(const std::string& code);
    // Raised after every ApplyLanguage with the language put in force.
    static engine::Event<const Language&>& LanguageApplied();

    static std::string FontAddress(const Language& language, FontVariant variant);
    static void LoadFontForLanguage(const Language& language,
                                    std::function<void(std::shared_ptr<LanguageFont>)> onComplete);
    static void LoadFontForLanguage(const Language& language, FontVariant variant,
                                    std::function<void(std::shared_ptr<LanguageFont>)> onComplete);

    // Fields (template).
    engine::Ref<engine::RectTransform> SettingsContainer;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> SfxSlider;
    engine::InputActionMapReference CloseAction;
    engine::InputActionMapReference SwitchCloseAction;
    engine::Ref<engine::Dropdown> LanguageDropdown;
    engine::Ref<engine::Dropdown> ScreenDropdown;
    engine::Ref<engine::Dropdown> TextureDropdown;
    engine::Ref<engine::Dropdown> VSyncDropdown;
    engine::Ref<engine::Toggle> TouchInputJoystick;
    engine::Ref<engine::Toggle> MovementZoomToggle;
    engine::Ref<engine::Toggle> TextAnimationToggle;
    engine::Ref<engine::Toggle> CloudSaveToggle;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeLanguage(int value);
    void ChangeMusicVolume(float value);
    void ChangeSfxVolume(float value);
    void ChangeScreenMode(int value);
    void ChangeTextureQuality(int value);
    void ChangeVsync(int value);
    void ChangeTouchJoystickToggle(bool value);
    void ChangeMovementZoomToggle(bool value);
    void ChangeTextAnimationToggle(bool value);
    void ChangeCloudSaveToggle(bool value);
    void ScrollOnSelect(engine::Transform& selected);
    void OnEscape();

    const std::string& WindowName() const { return _window; }
    bool Initialized() const { return _initialized; }
    const ScreenActionMap& Input() const { return _input; }

private:
    void SetupRows();
    void LoadControls();
    void SetupScrollOnSelect();
    engine::Dropdown* ExpandedDropdown() const;

    std::string _window;
    std::function<void()> _onClose;
    bool _initialized = false;
    bool _closed = false;
    // The last frame a dropdown list was open: the event system's cancel may
    // have closed it on the press that also reaches the window.
    std::int64_t _dropdownOpenFrame = -1;
    ScreenActionMap _input;
    engine::Tween _scrollTween;
    std::vector<engine::Subscription> _selectSubscriptions;
};
