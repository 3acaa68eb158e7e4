#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AlertPanel;
class DialogueLocalization;

// Timed alerts: a text (a localisation key) shown for a while. The largest
// float as the duration means "until hidden". The panel is opened for an
// alert and closed when it goes.
class DialogueAlerts {
public:
    static constexpr float UntilHidden = std::numeric_limits<float>::max();
    static constexpr float DefaultSeconds = 3.0f;

    explicit DialogueAlerts(const DialogueLocalization& localization) : _localization(localization) {}

    void SetPanel(AlertPanel* panel);
    // The panel given, or the stand-in once it is destroyed.
    AlertPanel* Panel() const;
    // Shown on when the panel given is destroyed (the system's headless one).
    void SetStandInPanel(AlertPanel* panel) { _standIn = panel; }

    // A new alert replaces the one shown.
    void ShowAlert(std::string_view key, float seconds = DefaultSeconds);
    void HideAlert();
    bool IsShowing() const { return _showing; }
    const std::string& CurrentText() const { return _text; }

    void Update(float deltaSeconds);

private:
    const DialogueLocalization& _localization;
    AlertPanel* _panel = nullptr;
    std::weak_ptr<void> _panelLife;
    AlertPanel* _standIn = nullptr;
    std::string _text;
    bool _showing = false;
    bool _forever = false;
    double _remaining = 0;
};

}  // namespace engine
