#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Dialogue/SpeechBubblePanel.h"

namespace engine {

class GameObject;
class RectTransform;
class TypeBuilder;
class UIText;

// A speech bubble drawn on a screen canvas that stands above its speaker:
// before the canvases are drawn it puts the bubble's pivot where the main
// camera sees the point above the speaker's head, and hides it while that
// point is behind the camera.
// Content fields: "panel" (shown while a line is up; the component's own
// object when left out), "bubble" (the RectTransform that moves; the
// panel's when left out), "subtitleText", "portraitName" (UIText objects;
// optional), "heightAboveSpeaker" (world units, 2.5) and "screenOffset"
// (canvas units added on the screen, [0, 0]).
class UiSpeechBubblePanel : public Component, public SpeechBubblePanel {
public:
    static void Reflect(TypeBuilder& type);

    UiSpeechBubblePanel() = default;

    void Awake() override;
    void OnDestroy() override;
    bool Gone() const override { return IsDestroyed(); }

    // Moves the bubble to its speaker now (also done before every drawing).
    void UpdatePosition();
    // None once a panel object given in content is destroyed.
    GameObject* PanelObject() const;
    RectTransform* Bubble() const;
    UIText* LineText() const { return _subtitleText.Get(); }
    // Whether the point above the speaker was behind the camera when last placed.
    bool BehindCamera() const { return _behind; }

protected:
    void ShowText(const Subtitle& subtitle) override;
    void HideText() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ApplyShown();

    Ref<GameObject> _panel;
    Ref<RectTransform> _bubble;
    Ref<UIText> _subtitleText;
    Ref<UIText> _portraitName;
    float _heightAboveSpeaker = 2.5f;
    glm::vec2 _screenOffset{0.0f, 0.0f};
    bool _textShown = false;
    bool _behind = false;
    Subscription _beforeDrawing;
};

}  // namespace engine
