#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Dialogue/SubtitlePanel.h"

namespace engine {

class GameObject;
class TypeBuilder;
class UIText;

// A subtitle panel drawn on a canvas: the speaker's name and the line.
// Content fields: "panel" (the object shown while a line is up; the
// component's own object when left out), "portraitName" and "subtitleText"
// (UIText objects for the name and the line; either may be left out).
class UiSubtitlePanel : public Component, public SubtitlePanel {
public:
    static void Reflect(TypeBuilder& type);

    void Awake() override;
    bool Gone() const override { return IsDestroyed(); }

    void ShowSubtitle(const Subtitle& subtitle) override;
    void HideSubtitle() override;

    // None once a panel object given in content is destroyed.
    GameObject* PanelObject() const;
    UIText* NameText() const { return _portraitName.Get(); }
    UIText* LineText() const { return _subtitleText.Get(); }
    void SetTexts(UIText* name, UIText* line);
    void SetPanelObject(GameObject* panel) { _panel = panel; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void SetShown(bool shown);

    Ref<GameObject> _panel;
    Ref<UIText> _portraitName;
    Ref<UIText> _subtitleText;
};

}  // namespace engine
