/*
 * Passes conversation and sequence calls on to a game object held through a Ref. The object can be
 * gone by the time a call arrives, so the methods fetch it again and fall back to an empty result
 * when there is none.
 */
#include "Engine/Dialogue/GameObjectParticipant.h"

#include "Engine/Core/ComponentType.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueResponse.h"
#include "Engine/Dialogue/Subtitle.h"

namespace engine {

std::shared_ptr<GameObjectParticipant> GameObjectParticipant::For(GameObject* object) {
    return object ? std::make_shared<GameObjectParticipant>(object) : nullptr;
}

std::string GameObjectParticipant::ObjectName() const {
    GameObject* object = _object.Get();
    return object ? object->Name() : std::string();
}

// An object without a ConversationActor goes by its own name.
std::string GameObjectParticipant::ActorName() const {
    GameObject* object = _object.Get();
    if (!object) {
        return "";
    }
    auto* actor = object->GetComponent<ConversationActor>();
    return actor ? actor->ActorName() : object->Name();
}

void GameObjectParticipant::ReceiveConversationMessage(std::string_view message, const DialogueMessage& payload) {
    GameObject* object = _object.Get();
    if (!object) {
        return;
    }
    MessageArg arg;
    // The first payload part present decides the argument: a menu with three responses sends 3.0,
    // even if a line is set too. An actor that is not a GameObjectParticipant fails the cast and
    // leaves the argument empty.
    if (payload.Responses) {
        arg = static_cast<double>(payload.Responses->size());
    } else if (payload.Line) {
        arg = payload.Line->Text;
    } else if (auto* actor = dynamic_cast<GameObjectParticipant*>(payload.ActorParticipant.get())) {
        arg = Ref<GameObject>(actor->Object());
    }
    object->SendMessage(message, arg);
}

bool GameObjectParticipant::InvokeMethod(std::string_view method, const std::string* argument) {
    GameObject* object = _object.Get();
    if (!object) {
        return false;
    }
    // One answering component is enough, and the message then goes to the object as a whole, not
    // to that component alone.
    bool declared = false;
    for (auto& component : object->Components()) {
        declared = declared || component->Type().Answers(method);
    }
    if (!declared) {
        return false;
    }
    // A null argument sends an empty MessageArg, while an empty text is still sent as a text.
    object->SendMessage(method, argument ? MessageArg(*argument) : MessageArg());
    return true;
}

SubtitlePanel* GameObjectParticipant::CustomSubtitlePanel() const {
    GameObject* object = _object.Get();
    auto* actor = object ? object->GetComponent<ConversationActor>() : nullptr;
    return actor ? actor->CustomSubtitlePanel() : nullptr;
}

ResponseMenuPanel* GameObjectParticipant::CustomResponseMenuPanel() const {
    GameObject* object = _object.Get();
    auto* actor = object ? object->GetComponent<ConversationActor>() : nullptr;
    return actor ? actor->CustomResponseMenuPanel() : nullptr;
}

glm::vec3 GameObjectParticipant::WorldPosition() const {
    GameObject* object = _object.Get();
    return object ? object->GetTransform().Position() : glm::vec3(0.0f);
}

}  // namespace engine
