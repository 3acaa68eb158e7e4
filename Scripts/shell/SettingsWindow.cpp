/*
 * Runs the settings window from its creation to its closing. Open instantiates the template, Awake
 * turns on the window's own escape input, and Start fills the controls from the settings store
 * before it lets their change messages through. From then on each Change method writes its value
 * to the store, and those with a direct effect apply it to the engine, the mixer or the game as
 * well. Selecting a control scrolls its row into sight. OnEscape is the way out: it saves, calls
 * the opener back and destroys the window.
 */
#include "Scripts/shell/SettingsWindow.h"

#include <algorithm>
#include <cmath>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/LocalizedText.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SelectableEventInvoker.h"
#include "Scripts/shell/UILocalizer.h"

TEATIME_COMPONENT(SettingsWindow);

namespace {

constexpr const char* EscapeAction = "Escape";
constexpr double ScrollSeconds = 0.2;

// Switches the control's parent, not the control, so that everything else in the row disappears
// with it.
void SetRowActive(engine::Component* control, bool active) {
    if (!control) return;
    if (engine::Transform* row = control->GetTransform().Parent()) row->GetGameObject().SetActive(active);
}

// Clearing the options could lose the choice, so the index is read first and put back afterwards,
// without a notification that would look like a change by the player.
void FillOptions(engine::Dropdown* dropdown, std::initializer_list<const char*> keys) {
    if (!dropdown) return;
    std::vector<std::string> options;
    for (const char* key : keys) options.push_back(LocalizedText::Get(key));
    int value = dropdown->Value();
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(value);
}

// Takes the slider's linear volume and gives the mixer decibels. Without a mixer nothing is set
// here; the stored value remains for ApplyAllSettings.
void SetMixer(const char* parameter, float volume) {
    if (auto mixer = AudioPlay::Mixer()) mixer->SetFloat(parameter, AudioPlay::VolumeToDecibels(volume));
}

// The row's place in the container as a share of its height, snapped to the
// ends near them, gives the scroll view's position that keeps the row in sight.
float ScrollTarget(const engine::RectTransform& row, float containerHeight) {
    // The 1 added to the height keeps the divisor above zero for an empty container. With a height
    // of 499, a row at y -200 gives 0.4 and so position 0.6; one at -350 gives 0.7, snaps to 1 and
    // returns 0, the bottom; one at -50 gives 0.1, snaps to 0 and returns 1, the top.
    float f = std::clamp(std::abs(row.AnchoredPosition().y) / (containerHeight + 1), 0.0f, 1.0f);
    if (f > 0.6f) f = 1;
    if (f < 0.2f) f = 0;
    return 1 - f;
}

}  // namespace

void SettingsWindow::Reflect(engine::TypeBuilder& type) {
    type.Field("SettingsContainer", &SettingsWindow::SettingsContainer)
        .Field("MusicSlider", &SettingsWindow::MusicSlider)
        .Field("SfxSlider", &SettingsWindow::SfxSlider)
        .Field("CloseAction", &SettingsWindow::CloseAction)
        .Field("SwitchCloseAction", &SettingsWindow::SwitchCloseAction)
        .Field("LanguageDropdown", &SettingsWindow::LanguageDropdown)
        .Field("ScreenDropdown", &SettingsWindow::ScreenDropdown)
        .Field("TextureDropdown", &SettingsWindow::TextureDropdown)
        .Field("VSyncDropdown", &SettingsWindow::VSyncDropdown)
        .Field("TouchInputJoystick", &SettingsWindow::TouchInputJoystick)
        .Field("MovementZoomToggle", &SettingsWindow::MovementZoomToggle)
        .Field("TextAnimationToggle", &SettingsWindow::TextAnimationToggle)
        .Field("CloudSaveToggle", &SettingsWindow::CloudSaveToggle)
        .Message("ChangeLanguage", &SettingsWindow::ChangeLanguage)
        .Message("ChangeMusicVolume", &SettingsWindow::ChangeMusicVolume)
        .Message("ChangeSfxVolume", &SettingsWindow::ChangeSfxVolume)
        .Message("ChangeScreenMode", &SettingsWindow::ChangeScreenMode)
        .Message("ChangeTextureQuality", &SettingsWindow::ChangeTextureQuality)
        .Message("ChangeVsync", &SettingsWindow::ChangeVsync)
        .Message("ChangeTouchJoystickToggle", &SettingsWindow::ChangeTouchJoystickToggle)
        .Message("ChangeMovementZoomToggle", &SettingsWindow::ChangeMovementZoomToggle)
        .Message("ChangeTextAnimationToggle", &SettingsWindow::ChangeTextAnimationToggle)
        .Message("ChangeCloudSaveToggle", &SettingsWindow::ChangeCloudSaveToggle)
        .Message("OnEscape", &SettingsWindow::OnEscape);
}

// The template loads asynchronously, so the window may not exist yet when this returns. The page
// name and the callback are captured by value to last until then.
void SettingsWindow::Open(const std::string& window, std::function<void()> onClose) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made, window, onClose] {
        engine::GameObject* object = made.Result().Get();
        SettingsWindow* settings = object ? object->GetComponent<SettingsWindow>() : nullptr;
        if (!settings) {
            engine::Log::Error(std::string("The settings could not be shown: ") + TemplateAddress +
                               " made no SettingsWindow");
            return;
        }
        settings->_window = window;
        settings->_onClose = onClose;
        // Start fills the controls as well. Neither pass notifies, so filling them twice writes
        // nothing to the store.
        settings->LoadControls();
    });
}

// Escape on a map of the window's own closes it over whatever screen opened it.
void SettingsWindow::Awake() {
    // The callback holds a Ref instead of a bare pointer, so it can tell whether the window still
    // exists when an action arrives.
    engine::Ref<SettingsWindow> self(this);
    _input.Enable(CloseAction, SwitchCloseAction, [self](const std::string& action) {
        if (self && action == EscapeAction) self->OnEscape();
    });
}

void SettingsWindow::Start() {
    SetupRows();
    LoadControls();
    SetupScrollOnSelect();
    // Set only after the controls are filled. Until then every Change method returns at once, so
    // values that controls report while being set up cannot overwrite the stored settings.
    _initialized = true;
    if (auto* events = engine::EventSystem::Current(); events && LanguageDropdown) {
        events->SetSelectedGameObject(&LanguageDropdown->GetGameObject());
    }
}

void SettingsWindow::Update() {
    // OnEscape compares this frame with the current one to tell whether a list was open just
    // before the press.
    if (ExpandedDropdown()) _dropdownOpenFrame = engine::Time::FrameCount();
}

// Stops what could still reach the window or its scroll view after it is gone: the input, the
// running scroll and the select subscriptions.
void SettingsWindow::OnDestroy() {
    _input.Disable();
    _scrollTween.Kill();
    _selectSubscriptions.clear();
}

void SettingsWindow::SetupRows() {
    SetRowActive(VSyncDropdown.Get(), false);
    SetRowActive(ScreenDropdown.Get(), false);
    // The joystick row starts visible and stays so on the Switch or without a player. In the game
    // on other platforms it shows only while the player's control scheme is "Touch".
    SetRowActive(TouchInputJoystick.Get(), true);
    // No sign-in names a device-only player yet, so the cloud switch shows in the game.
    PlayerController* player = PlayerController::Instance();
    SetRowActive(CloudSaveToggle.Get(), player != nullptr);
    if (player && engine::Application::GetPlatform() != engine::Platform::Switch) {
        SetRowActive(TouchInputJoystick.Get(), player->InputControlScheme() == "Touch");
    }
}

// Copies the stored settings into the controls, using the setters that do not notify, so that
// loading is not taken for a change. It runs again after a language change, because the option
// labels are translated when they are filled in.
void SettingsWindow::LoadControls() {
    if (engine::Dropdown* languages = LanguageDropdown.Get()) {
        languages->ClearOptions();
        std::vector<std::string> names;
        // A stored code that is not in the table leaves index 0, which is English, the same
        // fallback as Values::CurrentLanguage.
        int selected = 0;
        std::string stored = SavedSettings::GetString(Strings::Language, "en");
        for (const Language& language : Languages()) {
            if (language.Code == stored) selected = static_cast<int>(names.size());
            names.push_back(language.NameNative);
        }
        languages->AddOptions(names);
        languages->SetValueWithoutNotify(selected);
        languages->RefreshShownValue();
    }
    // The lists are filled before the stored values are set below, since an index needs its
    // options to be there.
    FillOptions(ScreenDropdown.Get(), {"Full screen", "Window"});
    FillOptions(TextureDropdown.Get(), {"Full", "Half", "Quarter"});
    FillOptions(VSyncDropdown.Get(), {"On", "Off"});
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(Values::MusicVolume());
    if (SfxSlider) SfxSlider->SetValueWithoutNotify(Values::SfxVolume());
    if (ScreenDropdown) ScreenDropdown->SetValueWithoutNotify(Values::ScreenMode());
    if (TextureDropdown) TextureDropdown->SetValueWithoutNotify(Values::TextureQuality());
    // The list has "On" first, while the store keeps 1 for on. Stored 1 therefore selects index 0,
    // "On", and stored 0 selects index 1, "Off"; ChangeVsync turns it back the same way.
    if (VSyncDropdown) VSyncDropdown->SetValueWithoutNotify(1 - Values::Vsync());
    if (TouchInputJoystick) TouchInputJoystick->SetIsOnWithoutNotify(Values::TouchInputIsJoystick());
    // The store holds a factor, not a switch: the default 0.9 shows as on, 0 as off.
    if (MovementZoomToggle) MovementZoomToggle->SetIsOnWithoutNotify(Values::MovementZoomFactor() > 0);
    // This setting and the cloud one are stored as "disabled", so the toggles show the opposite of
    // the stored value.
    if (TextAnimationToggle) TextAnimationToggle->SetIsOnWithoutNotify(!Values::TextAnimationDisabled());
    if (CloudSaveToggle) CloudSaveToggle->SetIsOnWithoutNotify(!Values::CloudSaveDisabled());
}

// Listens for selection on every control that is set. Earlier subscriptions are dropped first, so
// a repeated call does not make one selection scroll twice.
void SettingsWindow::SetupScrollOnSelect() {
    _selectSubscriptions.clear();
    engine::Component* controls[] = {LanguageDropdown.Get(),    MusicSlider.Get(),         SfxSlider.Get(),
                                     ScreenDropdown.Get(),      TextureDropdown.Get(),     VSyncDropdown.Get(),
                                     TouchInputJoystick.Get(),  MovementZoomToggle.Get(),  TextAnimationToggle.Get(),
                                     CloudSaveToggle.Get()};
    engine::Ref<SettingsWindow> self(this);
    for (engine::Component* control : controls) {
        if (!control) continue;
        auto* invoker = control->GetComponent<SelectableEventInvoker>();
        // A control whose template has no invoker gets one here, so content need not add it.
        if (!invoker) invoker = control->GetGameObject().AddComponent<SelectableEventInvoker>();
        _selectSubscriptions.push_back(invoker->OnSelectEvent.Subscribe([self](engine::Transform& selected) {
            if (self) self->ScrollOnSelect(selected);
        }));
    }
}

void SettingsWindow::ChangeLanguage(int value) {
    if (!_initialized) return;
    const auto& languages = Languages();
    // The index comes from the dropdown, which LoadControls filled in table order, so it can be
    // used on the table directly once it is in range.
    if (value < 0 || value >= static_cast<int>(languages.size())) return;
    // Stored before it is applied, because ApplyLanguage reads the code back from the store.
    SavedSettings::SetString(Strings::Language, languages[value].Code);
    ApplyLanguage();
    LoadControls();
    // The window's own labels follow at once; the screen under it is told again when it closes.
    UILocalizer::ApplyLanguageToAll();
}

void SettingsWindow::ChangeMusicVolume(float value) {
    if (!_initialized) return;
    // The store keeps the slider's linear value; only the mixer gets decibels.
    SavedSettings::SetFloat(Strings::MusicVol, value);
    SetMixer(Strings::MixerMusic, value);
}

void SettingsWindow::ChangeSfxVolume(float value) {
    if (!_initialized) return;
    SavedSettings::SetFloat(Strings::SfxVol, value);
    SetMixer(Strings::MixerSfx, value);
}

void SettingsWindow::ChangeScreenMode(int value) {
    if (!_initialized) return;
    SavedSettings::SetInt(Strings::ScreenMode, value);
    // Index 0 is "Full screen" and 1 is "Window". Another value is stored but leaves the screen as
    // it is.
    if (value == 0 || value == 1) engine::Application::Screen().fullScreen = value == 0;
}

void SettingsWindow::ChangeTextureQuality(int value) {
    if (!_initialized) return;
    SavedSettings::SetInt(Strings::TextureQuality, value);
    // The list index is the number of top mip levels to skip, and each level halves the size: 0 is
    // full, 1 half, 2 a quarter. A negative value counts as 0.
    engine::Application::Screen().textureMipmapLimit = std::max(0, value);
}

void SettingsWindow::ChangeVsync(int value) {
    if (!_initialized) return;
    // Index 0, "On", is stored as 1 and index 1, "Off", as 0.
    SavedSettings::SetInt(Strings::Vsync, 1 - value);
    engine::Application::Screen().vSync = 1 - value > 0;
}

void SettingsWindow::ChangeTouchJoystickToggle(bool value) {
    if (!_initialized) return;
    SavedSettings::SetBool(Strings::TouchInputJoystick, value);
}

void SettingsWindow::ChangeMovementZoomToggle(bool value) {
    if (!_initialized) return;
    if (value) {
        // Turning the zoom on removes the key instead of storing a number, so the getter falls
        // back to Defaults::MovementZoomFactor. Turning it off stores an explicit 0.
        SavedSettings::DeleteKey(Strings::MovementZoomFactor);
    } else {
        Values::SetMovementZoomFactor(0);
    }
}

void SettingsWindow::ChangeTextAnimationToggle(bool value) {
    if (!_initialized) return;
    SavedSettings::SetBool(Strings::TextAnimationDisabled, !value);
}

void SettingsWindow::ChangeCloudSaveToggle(bool value) {
    if (!_initialized) return;
    SavedSettings::SetBool(Strings::CloudSaveDisabled, !value);
    // In the game, the change is followed at once by a save, made after the new setting is in the
    // store.
    if (PlayerController* player = PlayerController::Instance()) player->SaveGame();
}

void SettingsWindow::ScrollOnSelect(engine::Transform& selected) {
    engine::RectTransform* container = SettingsContainer.Get();
    if (!container) return;
    engine::Transform* row = &selected;
    // The control's row is the child of the container that holds it.
    while (row->Parent() && row->Parent() != &container->GetTransform()) row = row->Parent();
    auto* rowRect = row->GetGameObject().GetComponent<engine::RectTransform>();
    auto* scroll = container->GetGameObject().GetComponentInParent<engine::ScrollRect>();
    if (!rowRect || !scroll) return;
    // A scroll still running is stopped first, or two tweens would pull the same view to different
    // places when the selection moves on within 0.2 seconds.
    _scrollTween.Kill();
    _scrollTween = engine::UiTweens::VerticalNormalizedPos(*scroll, ScrollTarget(*rowRect, container->Rect().height),
                                                           ScrollSeconds);
}

// Returns the first open list, or null. Update uses it to stamp the frame, OnEscape to decide what
// a press closes.
engine::Dropdown* SettingsWindow::ExpandedDropdown() const {
    for (engine::Dropdown* dropdown :
         {LanguageDropdown.Get(), ScreenDropdown.Get(), TextureDropdown.Get(), VSyncDropdown.Get()}) {
        if (dropdown && dropdown->IsExpanded()) return dropdown;
    }
    return nullptr;
}

void SettingsWindow::OnEscape() {
    // Both the window's own input and the "OnEscape" message lead here; the flag makes sure that
    // the closing steps run once.
    if (_closed) return;
    // With a list open, the press closes only the list and the window stays.
    if (engine::Dropdown* open = ExpandedDropdown()) {
        open->Hide();
        return;
    }
    // A list last seen open in frame 100 makes a press in frame 100 or 101 do nothing here, since
    // that press may have just closed the list. From frame 102 on a press closes the window.
    if (_dropdownOpenFrame >= engine::Time::FrameCount() - 1) return;
    _closed = true;
    SavedSettings::Save();
    // Called through a copy, so the function stays alive during the call even if the member is
    // changed meanwhile.
    if (auto close = _onClose) close();
    _input.Disable();
    engine::GameObject::Destroy(&GetGameObject());
}
