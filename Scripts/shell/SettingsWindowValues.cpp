// The static side of the settings window: the language table, typed getters
// over the settings store, and what puts stored settings into force.
#include <algorithm>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Scripts/saving/SavedSettings.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/LanguageFont.h"
#include "Scripts/shell/SettingsWindow.h"

using Strings = SettingsWindow::Strings;

// The table is built on the first call and never changes, so references and pointers into it stay
// valid. English must stay first: English() takes the front entry, and the settings window falls
// back to index 0. The store keeps codes, not indexes, so reordering the other entries does not
// change a player's stored choice.
const std::vector<SettingsWindow::Language>& SettingsWindow::Languages() {
    static const std::vector<Language> languages = {
        {"en", "English", "English", "english"},
        {"hi", "Hindi", "Hindi (English Script)", "english"},
        {"bn", "Bangla", "Bengali (English Script)", "english"},
        {"id", "Indonesian", "Bahasa Indonesia", "indonesian"},
        {"tr", "Turkish", "Türkçe", "turkish"},
        {"de", "German", "Deutsch", "german"},
        {"sv", "Swedish", "Svenska", "swedish"},
        {"zh-Hans", "Chinese", "简体中文", "schinese"},
    };
    return languages;
}

// The code must match exactly: "zh-Hans" is found, "zh" gives null. The pointer leads into the
// static table, so the caller does not own it.
const SettingsWindow::Language* SettingsWindow::FindLanguage(std::string_view code) {
    const auto& languages = Languages();
    auto found = std::find_if(languages.begin(), languages.end(), [&](const Language& l) { return l.Code == code; });
    return found == languages.end() ? nullptr : &*found;
}

const SettingsWindow::Language& SettingsWindow::English() { return Languages().front(); }

std::string SettingsWindow::DialogueLanguageName(const Language& language) {
    return language.Code == "en" ? std::string("Default") : language.NameEnglish;
}

float SettingsWindow::Values::MusicVolume() { return SavedSettings::GetFloat(Strings::MusicVol, 1); }
float SettingsWindow::Values::SfxVolume() { return SavedSettings::GetFloat(Strings::SfxVol, 1); }
// The Comp getters give the stored linear volume converted to decibels, the form in which the
// mixer takes it.
float SettingsWindow::Values::MusicVolumeComp() { return AudioPlay::VolumeToDecibels(MusicVolume()); }
float SettingsWindow::Values::SfxVolumeComp() { return AudioPlay::VolumeToDecibels(SfxVolume()); }
int SettingsWindow::Values::ScreenMode() { return SavedSettings::GetInt(Strings::ScreenMode, 0); }
int SettingsWindow::Values::TextureQuality() { return SavedSettings::GetInt(Strings::TextureQuality, 0); }
// Defaults to 1, so vertical sync is on until the player turns it off. The screen mode and texture
// quality default to 0, which means full screen and full size.
int SettingsWindow::Values::Vsync() { return SavedSettings::GetInt(Strings::Vsync, 1); }

// A settings file from another version, or edited by hand, may hold a code
// the game does not know; the game then speaks English.
const SettingsWindow::Language& SettingsWindow::Values::CurrentLanguage() {
    // A missing setting reads as "en" already; the null check below catches a stored code that is
    // not in the table.
    const Language* language = FindLanguage(SavedSettings::GetString(Strings::Language, "en"));
    return language ? *language : English();
}

float SettingsWindow::Values::TapSensitivity() {
    return SavedSettings::GetFloat(Strings::TapSensitivity, Defaults::TapSensitivity);
}
bool SettingsWindow::Values::TouchInputIsJoystick() { return SavedSettings::GetBool(Strings::TouchInputJoystick, false); }
// With no stored key this returns the current default, which is how the window's toggle turns the
// zoom back on: it deletes the key.
float SettingsWindow::Values::MovementZoomFactor() {
    return SavedSettings::GetFloat(Strings::MovementZoomFactor, Defaults::MovementZoomFactor);
}
void SettingsWindow::Values::SetMovementZoomFactor(float value) {
    SavedSettings::SetFloat(Strings::MovementZoomFactor, value);
}
bool SettingsWindow::Values::TextAnimationDisabled() {
    return SavedSettings::GetBool(Strings::TextAnimationDisabled, false);
}
bool SettingsWindow::Values::CloudSaveDisabled() { return SavedSettings::GetBool(Strings::CloudSaveDisabled, false); }

// Reads everything back through the getters, so a new player gets the defaults by the same path.
// It applies the volumes and the screen settings before the language, whose event calls the
// subscribers.
void SettingsWindow::ApplyAllSettings() {
    if (auto mixer = AudioPlay::Mixer()) {
        mixer->SetFloat(Strings::MixerMusic, AudioPlay::VolumeToDecibels(Values::MusicVolume()));
        mixer->SetFloat(Strings::MixerSfx, AudioPlay::VolumeToDecibels(Values::SfxVolume()));
    }
    auto& screen = engine::Application::Screen();
    screen.fullScreen = Values::ScreenMode() == 0;
    screen.textureMipmapLimit = std::max(0, Values::TextureQuality());
    screen.vSync = Values::Vsync() > 0;
    ApplyLanguage();
    // A phone keeps its screen awake and does not run in the background; other platforms get the
    // opposite of both.
    bool phone = engine::Application::IsMobile();
    screen.neverSleep = phone;
    screen.runInBackground = !phone;
    if (engine::Application::GetPlatform() == engine::Platform::Switch) {
        // Written to the store rather than only applied, so on the Switch each call replaces a
        // stored "off".
        SavedSettings::SetBool(Strings::TouchInputJoystick, true);
    }
    screen.targetFrameRate = Defaults::TargetFrameRate;
    Defaults::MovementZoomFactor = Defaults::PlatformMovementZoomFactor;
}

// The event is created on first use, so code can subscribe at any time, even during static
// initialization, without depending on the order in which files are set up.
engine::Event<const SettingsWindow::Language&>& SettingsWindow::LanguageApplied() {
    static engine::Event<const Language&> applied;
    return applied;
}

// Takes the language from the store, not from a parameter, so a caller must store the new code
// first. The event is raised even when there is no initialized dialogue manager. Subscribers get a
// reference into the static table, which stays valid after the call.
void SettingsWindow::ApplyLanguage() {
    const Language& language = Values::CurrentLanguage();
    auto* manager = engine::DialogueManager::Instance();
    if (manager && manager->IsInitialized()) {
        // Setting the language also moves the manager's own text table to it.
        manager->System().Localization().SetLanguage(DialogueLanguageName(language));
    }
    LanguageApplied().Raise(language);
}

void SettingsWindow::SetLanguage(const std::string& code) {
    // Checked before anything is written, so an unknown code neither replaces the stored one nor
    // raises the event.
    if (!FindLanguage(code)) return;
    SavedSettings::SetString(Strings::Language, code);
    ApplyLanguage();
    SavedSettings::Save();
}

// Languages without a script of their own here use the Latin font. "tr" with Regular gives
// "Fonts/Latin-Regular.asset", and "hi" with Handwritten gives
// "Fonts/Devanagari-Handwritten.asset". A new language in another script needs its own line here.
std::string SettingsWindow::FontAddress(const Language& language, FontVariant variant) {
    std::string script = "Latin";
    if (language.Code == "hi") script = "Devanagari";
    if (language.Code == "bn") script = "Bengali";
    if (language.Code == "zh-Hans") script = "Chinese";
    return "Fonts/" + script + (variant == FontVariant::Handwritten ? "-Handwritten.asset" : "-Regular.asset");
}

void SettingsWindow::LoadFontForLanguage(const Language& language,
                                         std::function<void(std::shared_ptr<LanguageFont>)> onComplete) {
    LoadFontForLanguage(language, FontVariant::Regular, std::move(onComplete));
}

// The font arrives through the callback, not by return. When loading fails, the error is logged
// and onComplete is not called, so a caller must not count on hearing back.
void SettingsWindow::LoadFontForLanguage(const Language& language, FontVariant variant,
                                         std::function<void(std::shared_ptr<LanguageFont>)> onComplete) {
    std::string address = FontAddress(language, variant);
    auto load = engine::AssetLoader::Current().LoadAsync<LanguageFont>(address);
    // The address and the callback are held by the lambda itself, because the load may finish
    // after this method has returned.
    load.OnCompleted([address, onComplete = std::move(onComplete)](std::shared_ptr<LanguageFont> font) {
        if (!font) {
            engine::Log::Error("Font " + address + " could not be loaded");
            return;
        }
        if (onComplete) onComplete(std::move(font));
    });
}
