#include "Scripts/shell/SettingsWindow.h"

#include "Engine/Core/Log.h"

float SettingsWindow::Values::TapSensitivity() { return Defaults::TapSensitivity; }

bool SettingsWindow::Values::TouchInputIsJoystick() { return false; }

float SettingsWindow::Values::MovementZoomFactor() { return Defaults::MovementZoomFactor; }

void SettingsWindow::ApplyLanguage() { engine::Log::Info("Language applied: the default language"); }

void SettingsWindow::ApplyAllSettings() {}

void SettingsWindow::SetLanguage(const std::string& code) {
    engine::Log::Info("Language chosen: " + code + " (languages come with localisation)");
}

void SettingsWindow::Open(const std::string& window, std::function<void()> onClose) {
    engine::Log::Info("The " + window + " window comes with the settings window");
    if (onClose) onClose();
}
