#include "Scripts/shell/SettingsWindow.h"

float SettingsWindow::Values::TapSensitivity() { return Defaults::TapSensitivity; }

bool SettingsWindow::Values::TouchInputIsJoystick() { return false; }

float SettingsWindow::Values::MovementZoomFactor() { return Defaults::MovementZoomFactor; }
