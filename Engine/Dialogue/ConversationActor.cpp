#include "Engine/Dialogue/ConversationActor.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/ResponseMenuPanel.h"
#include "Engine/Dialogue/SubtitlePanel.h"

namespace engine {

TEATIME_COMPONENT(ConversationActor);

void ConversationActor::Reflect(TypeBuilder& type) { type.Field("Actor", &ConversationActor::_actor); }

std::string ConversationActor::ActorName() const { return _actor.empty() ? GetGameObject().Name() : _actor; }

void ConversationActor::UseCustomSubtitlePanel(SubtitlePanel* panel) {
    _subtitle = panel;
    _subtitleLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
}

void ConversationActor::UseCustomResponseMenuPanel(ResponseMenuPanel* panel) {
    _menu = panel;
    _menuLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
}

SubtitlePanel* ConversationActor::CustomSubtitlePanel() const { return _subtitleLife.expired() ? nullptr : _subtitle; }

ResponseMenuPanel* ConversationActor::CustomResponseMenuPanel() const { return _menuLife.expired() ? nullptr : _menu; }

}  // namespace engine
