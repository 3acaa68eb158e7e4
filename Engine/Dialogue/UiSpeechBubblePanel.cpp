/*
 * Keeps a speech bubble above its speaker on the screen. Content, open state and camera each have
 * a say in whether it shows: ShowText and HideText set _textShown, UpdatePosition sets _behind,
 * and ApplyShown combines both with IsOpen. UpdatePosition runs on each new text and again before
 * the canvases are drawn, for as long as the subscription made in Awake lives.
 */
#include "Engine/Dialogue/UiSpeechBubblePanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/UiPanelText.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/UIText.h"

namespace engine {

TEATIME_COMPONENT(UiSpeechBubblePanel);

void UiSpeechBubblePanel::Reflect(TypeBuilder& type) {
    type.Field("panel", &UiSpeechBubblePanel::_panel)
        .Field("bubble", &UiSpeechBubblePanel::_bubble)
        .Field("subtitleText", &UiSpeechBubblePanel::_subtitleText)
        .Field("portraitName", &UiSpeechBubblePanel::_portraitName)
        .Field("heightAboveSpeaker", &UiSpeechBubblePanel::_heightAboveSpeaker)
        .Field("screenOffset", &UiSpeechBubblePanel::_screenOffset);
}

// Placed even while hidden (the panel may be its own object), so a bubble
// hidden behind the camera comes back when the speaker is in view again.
void UiSpeechBubblePanel::Awake() {
    // Passes the height read from content to the inherited setter, before the first placement can
    // use it.
    SetHeightAboveSpeaker(_heightAboveSpeaker);
    _beforeDrawing = Canvas::WillRenderCanvases().Subscribe([this] { UpdatePosition(); });
    ApplyShown();
}

// The callback holds a bare this, so the subscription must end before the component does.
void UiSpeechBubblePanel::OnDestroy() { _beforeDrawing.Reset(); }

GameObject* UiSpeechBubblePanel::PanelObject() const {
    return _panel.WasSet() ? _panel.Get() : &GetGameObject();
}

RectTransform* UiSpeechBubblePanel::Bubble() const {
    if (_bubble.WasSet()) {
        return _bubble.Get();
    }
    GameObject* panel = PanelObject();
    return panel ? panel->GetComponent<RectTransform>() : nullptr;
}

void UiSpeechBubblePanel::ShowText(const Subtitle& subtitle) {
    if (!IsOpen()) {
        Open();
    }
    UiPanelText::Set(_portraitName.Get(), subtitle.SpeakerDisplayName, subtitle.Language);
    UiPanelText::Set(_subtitleText.Get(), subtitle.Text, subtitle.Language);
    _textShown = true;
    // Placed before it is shown, so that _behind is up to date and the bubble does not appear at
    // its last speaker's spot.
    UpdatePosition();
    ApplyShown();
}

void UiSpeechBubblePanel::HideText() {
    _textShown = false;
    ApplyShown();
}

void UiSpeechBubblePanel::OnOpened() { ApplyShown(); }

void UiSpeechBubblePanel::OnClosed() {
    _textShown = false;
    ApplyShown();
}

void UiSpeechBubblePanel::ApplyShown() {
    if (GameObject* panel = PanelObject()) {
        panel->SetActive(IsOpen() && _textShown && !_behind);
    }
}

void UiSpeechBubblePanel::UpdatePosition() {
    RectTransform* bubble = Bubble();
    RectTransform* parent = bubble ? bubble->ParentRectTransform() : nullptr;
    Canvas* canvas = bubble ? bubble->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
    Camera* camera = Camera::Main();
    if (!parent || !canvas || !camera) {
        return;
    }
    glm::vec3 viewport = camera->WorldToViewportPoint(WorldAnchor());
    bool behind = viewport.z <= 0;
    // Switches the panel only when the side changes, not before every drawing.
    if (behind != _behind) {
        _behind = behind;
        ApplyShown();
    }
    if (behind) {
        return;
    }
    // Through the viewport, so the bubble lands right on a canvas whose
    // screen is not the camera's pixel size (a scaled or headless screen).
    UiRect pixels = canvas->RootCanvas()->PixelRect();
    // Viewport (0.5, 0.25) on a 1920 x 1080 canvas starting at 0 gives pixel (960, 270).
    glm::vec2 screen = pixels.Min() + glm::vec2(viewport) * pixels.Size();
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, local)) {
        return;
    }
    UiRect area = parent->Rect();
    // An anchored position counts from the bubble's anchors, while local counts from the parent's
    // own origin, so the anchor point is subtracted. With a parent area from (-960, -540) to (960,
    // 540) and both anchors at (0, 0), the anchor point is (-960, -540), and local (100, 50)
    // becomes (1060, 590).
    glm::vec2 low = area.Min() + area.Size() * bubble->AnchorMin();
    glm::vec2 high = area.Min() + area.Size() * bubble->AnchorMax();
    glm::vec2 anchor = low + (high - low) * bubble->Pivot();
    bubble->SetAnchoredPosition(local + _screenOffset - anchor);
}

}  // namespace engine
