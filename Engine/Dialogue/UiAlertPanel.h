#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Dialogue/AlertPanel.h"

namespace engine {

class GameObject;
class TypeBuilder;
class UIText;

// The alert panel drawn on a canvas; how long an alert stays is the
// conversation system's (DialogueAlerts). Content fields: "panel" (shown
// while an alert is up; the component's own object when left out) and
// "alertText" (the UIText it writes).
class UiAlertPanel : public Component, public AlertPanel {
public:
    static void Reflect(TypeBuilder& type);

    void Awake() override;
    bool Gone() const override { return IsDestroyed(); }

    void ShowAlert(const std::string& text) override;
    void HideAlert() override;
    void SetTextLanguage(const std::string& code) override { _language = code; }

    // None once a panel object given in content is destroyed.
    GameObject* PanelObject() const;
    UIText* Text() const { return _alertText.Get(); }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void SetShown(bool shown);

    Ref<GameObject> _panel;
    Ref<UIText> _alertText;
    std::string _language;
};

}  // namespace engine
