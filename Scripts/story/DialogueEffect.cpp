/*
 * Leaves a fading copy of the previous line above the new one in a speaker's bubble. Each line
 * message finds the speaker's panel, compares it with the panel of the line before, and on a match
 * clones the content with the old text and starts the tweens. The remembered panel and line carry
 * this from one message to the next, so they are updated even when nothing is shown.
 */
#include "Scripts/story/DialogueEffect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/UiSubtitlePanel.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/Utils/TextEffect.h"

TEATIME_COMPONENT(DialogueEffect);

void DialogueEffect::Reflect(engine::TypeBuilder& type) {
    type.Message(Constants::ConversationMessages::Line, &DialogueEffect::OnConversationLine)
        .Message(Constants::ConversationMessages::ResponseMenu, &DialogueEffect::OnConversationResponseMenu);
}

// Each link may be missing, and a custom panel of another class also gives null through the
// dynamic_cast.
engine::UiSubtitlePanel* DialogueEffect::SpeakerPanel() {
    engine::DialogueManager* manager = engine::DialogueManager::Instance();
    engine::GameObject* speaker = manager ? manager->CurrentSpeaker() : nullptr;
    auto* actor = speaker ? speaker->GetComponent<engine::ConversationActor>() : nullptr;
    return actor ? dynamic_cast<engine::UiSubtitlePanel*>(actor->CustomSubtitlePanel()) : nullptr;
}

void DialogueEffect::DestroyOldText(engine::UiSubtitlePanel& panel) {
    for (engine::Transform* child : panel.GetGameObject().GetTransform().Children()) {
        engine::GameObject& object = child->GetGameObject();
        // A destroyed child may still be listed, so it is skipped rather than destroyed again.
        if (!object.IsDestroyed() && object.Name() == OldTextPanel) engine::GameObject::Destroy(&object);
    }
}

engine::GameObject* DialogueEffect::CopyContent(engine::UiSubtitlePanel& panel, const std::string& now,
                                                const std::string& previous) {
    engine::GameObject* content = panel.PanelObject();
    // When the content is the panel's own object, a copy would nest the whole panel inside itself.
    if (!content || content == &panel.GetGameObject()) return nullptr;
    // Switched off while it is cloned so that the copy starts inactive and can be altered before
    // it shows.
    content->SetActive(false);
    engine::GameObject* copy = engine::GameObject::Instantiate(*content, &panel.GetGameObject().GetTransform());
    content->SetActive(true);
    std::vector<TextEffect*> effects;
    copy->GetComponentsInChildren(effects, true);
    // A typewriter left on the copy could type the old line again.
    for (TextEffect* effect : effects) engine::GameObject::Destroy(effect);
    std::vector<engine::UIText*> texts;
    copy->GetComponentsInChildren(texts, true);
    for (engine::UIText* text : texts) {
        // Only texts equal to the new line change, so others, such as a speaker's name, stay as
        // copied.
        if (text->Text() == now) text->SetText(previous);
    }
    copy->SetName(OldTextPanel);
    return copy;
}

void DialogueEffect::OnConversationLine(const std::string& text) {
    if (text.empty()) return;
    engine::UiSubtitlePanel* panel = SpeakerPanel();
    const bool samePanel = panel && panel == _ui.Get();
    // On a change of panel, a copy left from an earlier visit to this one no longer precedes the
    // new line.
    if (panel && !samePanel) DestroyOldText(*panel);
    _ui = panel;
    // Taken before the overwrite below. With "A" then "B" in one panel, the second call has "A"
    // here; if another panel spoke between them, it is empty and no copy is made.
    const std::string previous = samePanel ? _previousLine : std::string();
    _previousLine = text;
    if (!panel || !panel->GetGameObject().ActiveInHierarchy() || !panel->Enabled()) return;
    engine::Log::Info("On new line");
    if (previous.empty()) return;
    engine::GameObject* copy = CopyContent(*panel, text, previous);
    if (!copy) return;
    // The panel's earlier copy goes, but not the one just made.
    for (engine::Transform* child : panel->GetGameObject().GetTransform().Children()) {
        engine::GameObject& object = child->GetGameObject();
        if (&object != copy && !object.IsDestroyed() && object.Name() == OldTextPanel) engine::GameObject::Destroy(&object);
    }
    copy->SetActive(true);
    // A line containing "|" lifts the copy by 34 instead of 20, leaving room for a taller text.
    const float rise = text.find('|') != std::string::npos ? RiseTwoLines : Rise;
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        engine::UiTweens::AnchorPos(*rect, rect->AnchoredPosition() + glm::vec2(0, rise), Seconds);
    }
    engine::TransformTweens::LocalScale(copy->GetTransform(), 0.8f, Seconds);
    auto* group = copy->GetComponent<engine::CanvasGroup>();
    // Fading needs a group on the copy, so one is added when the content had none.
    if (!group) group = copy->AddComponent<engine::CanvasGroup>();
    engine::UiTweens::Fade(*group, 0.6f, Seconds);
}

void DialogueEffect::OnConversationResponseMenu() { engine::Log::Info("response menu"); }
