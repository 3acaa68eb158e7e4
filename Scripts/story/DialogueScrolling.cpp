/*
 * Keeps the previous conversation line on show: when the same panel receives two lines in a row, a
 * copy of its earlier content is added to it.
 */
#include "Scripts/story/DialogueScrolling.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/UiSubtitlePanel.h"
#include "Scripts/Constants.h"
#include "Scripts/story/DialogueEffect.h"

TEATIME_COMPONENT(DialogueScrolling);

void DialogueScrolling::Reflect(engine::TypeBuilder& type) {
    type.Message(Constants::ConversationMessages::Line, &DialogueScrolling::OnConversationLine)
        .Message(Constants::ConversationMessages::ResponseMenu, &DialogueScrolling::OnConversationResponseMenu);
}

void DialogueScrolling::OnConversationLine(const std::string& text) {
    if (text.empty()) return;
    engine::UiSubtitlePanel* panel = DialogueEffect::SpeakerPanel();
    // Read before both fields are overwritten below. A change of panel gives an empty text, so one
    // speaker's line is not copied into another's panel.
    const std::string previous = panel && panel == _ui.Get() ? _previousLine : std::string();
    _ui = panel;
    _previousLine = text;
    if (!panel || !panel->GetGameObject().ActiveInHierarchy() || !panel->Enabled()) return;
    engine::Log::Info("On new line");
    if (previous.empty()) return;
    engine::GameObject* copy = DialogueEffect::CopyContent(*panel, text, previous);
    if (!copy) return;
    // With 5 children the copy goes to index 3, just before the last.
    copy->GetTransform().SetSiblingIndex(panel->GetGameObject().GetTransform().ChildCount() - 2);
    copy->SetActive(true);
}

void DialogueScrolling::OnConversationResponseMenu() { engine::Log::Info("response menu"); }
