#include "Scripts/shell/SettingsWindow.h"

#include "Engine/Core/Log.h"

float SettingsWindow::Values::TapSensitivity() { return Defaults::TapSensitivity; }

bool SettingsWindow::Values::TouchInputIsJoystick() { return false; }

float SettingsWindow::Values::MovementZoomFactor() { return Defaults::MovementZoomFactor; }

void SettingsWindow::ApplyLanguage() { engine::Log::Info("Language applied: the default language"); }

void SettingsWindow::ApplyAllSettings() {}
