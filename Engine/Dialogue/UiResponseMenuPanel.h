#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Dialogue/ResponseMenuPanel.h"

namespace engine {

class Button;
class GameObject;
class RectTransform;
class TypeBuilder;
class UIText;

// A response menu drawn on a canvas: one button per response, copied from a
// button template, and a click (or submit) on one chooses its response.
// Content fields: "panel" (shown while the menu is up; the component's own
// object when left out), "buttonTemplate" (an object with a Button and a
// UIText at or below it; hidden at once and copied for each response),
// "buttonContainer" (a RectTransform the copies go under, usually with a
// layout group; the template's parent when left out), "promptName" and
// "promptText" (UIText objects for the line the menu answers; optional).
class UiResponseMenuPanel : public Component, public ResponseMenuPanel {
public:
    static void Reflect(TypeBuilder& type);

    void Awake() override;
    bool Gone() const override { return IsDestroyed(); }

    void ShowResponses(const Subtitle& prompt, const std::vector<DialogueResponse>& responses) override;
    void HideResponses() override;

    // None once a panel object given in content is destroyed.
    GameObject* PanelObject() const;
    // The buttons of the menu shown, in response order (none while hidden).
    std::vector<Button*> Buttons() const;
    void SetButtonTemplate(GameObject* button) { _buttonTemplate = button; }
    void SetButtonContainer(RectTransform* container) { _buttonContainer = container; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    GameObject* MakeButton(size_t index);
    void SetShown(bool shown);
    void SelectFirst();

    Ref<GameObject> _panel;
    Ref<GameObject> _buttonTemplate;
    Ref<RectTransform> _buttonContainer;
    Ref<UIText> _promptName;
    Ref<UIText> _promptText;
    std::vector<Ref<GameObject>> _buttons;
    size_t _shownCount = 0;
};

}  // namespace engine
