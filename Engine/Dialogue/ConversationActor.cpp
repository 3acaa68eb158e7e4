/*
 * Gives an actor its own subtitle and response menu panels, made from templates on waking or
 * handed in by other code. Each panel is kept as a plain pointer beside a weak life token, and the
 * getters check the two together before handing the pointer out.
 */
#include "Engine/Dialogue/ConversationActor.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/PanelTemplate.h"
#include "Engine/Dialogue/ResponseMenuPanel.h"
#include "Engine/Dialogue/SubtitlePanel.h"

namespace engine {

TEATIME_COMPONENT(ConversationActor);

void ConversationActor::Reflect(TypeBuilder& type) {
    type.Field("Actor", &ConversationActor::_actor)
        .Field("SubtitlePanelTemplate", &ConversationActor::_subtitleTemplate)
        .Field("ResponseMenuTemplate", &ConversationActor::_menuTemplate);
}

void ConversationActor::Awake() {
    // A copy of an actor makes panels of its own, never shares the original's.
    _madeSubtitle.Reset();
    _madeMenu.Reset();
    // Starts the label passed to Make: for an actor named Guard, "actor Guard's subtitle panel".
    std::string who = "actor " + ActorName() + "'s ";
    if (!_subtitleTemplate.empty()) {
        // If no panel comes back, the custom panel is left as it was.
        if (auto* panel = PanelTemplate::Make<SubtitlePanel>(_subtitleTemplate, nullptr, who + "subtitle panel",
                                                             _madeSubtitle)) {
            UseCustomSubtitlePanel(panel);
        }
    }
    if (!_menuTemplate.empty()) {
        if (auto* panel = PanelTemplate::Make<ResponseMenuPanel>(_menuTemplate, nullptr, who + "response menu",
                                                                 _madeMenu)) {
            UseCustomResponseMenuPanel(panel);
        }
    }
}

// Destroys only the panels made from templates; one handed in through the UseCustom methods is
// left alone.
void ConversationActor::OnDestroy() {
    GameObject::Destroy(_madeSubtitle);
    GameObject::Destroy(_madeMenu);
}

std::string ConversationActor::ActorName() const { return _actor.empty() ? GetGameObject().Name() : _actor; }

// Null clears both pointer and token, which is how the UseDefault methods go back. The token is
// needed because the plain pointer can't tell when its panel is gone.
void ConversationActor::UseCustomSubtitlePanel(SubtitlePanel* panel) {
    _subtitle = panel;
    _subtitleLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
}

void ConversationActor::UseCustomResponseMenuPanel(ResponseMenuPanel* panel) {
    _menu = panel;
    _menuLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
}

SubtitlePanel* ConversationActor::CustomSubtitlePanel() const {
    return DialoguePanel::Usable(_subtitle, _subtitleLife) ? _subtitle : nullptr;
}

ResponseMenuPanel* ConversationActor::CustomResponseMenuPanel() const {
    return DialoguePanel::Usable(_menu, _menuLife) ? _menu : nullptr;
}

}  // namespace engine
