#pragma once

#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Dialogue/DialogueParticipant.h"

namespace engine {

// A game object taking part in conversations. Conversation messages reach
// it as GameObject messages by name: "OnConversationStart" and
// "OnConversationEnd" with the actor object, "OnConversationLine" with the
// line's text, "OnConversationResponseMenu" with the number of responses.
// Sequences reach only the messages its components declare.
class GameObjectParticipant : public DialogueParticipant {
public:
    explicit GameObjectParticipant(GameObject* object) : _object(object) {}
    static std::shared_ptr<GameObjectParticipant> For(GameObject* object);

    GameObject* Object() const { return _object.Get(); }

    std::string ObjectName() const override;
    std::string ActorName() const override;
    bool Alive() const override { return _object.Alive(); }
    void ReceiveConversationMessage(std::string_view message, const DialogueMessage& payload) override;
    bool InvokeMethod(std::string_view method, const std::string* argument) override;
    SubtitlePanel* CustomSubtitlePanel() const override;
    ResponseMenuPanel* CustomResponseMenuPanel() const override;
    glm::vec3 WorldPosition() const override;

private:
    Ref<GameObject> _object;
};

}  // namespace engine
