#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class DialogueParticipant;
class ResponseMenuPanel;
class SubtitlePanel;
struct DialogueResponse;
struct Subtitle;

// What a conversation message carries: the actor's object name for start
// and end, the line for "OnConversationLine", the menu for
// "OnConversationResponseMenu".
struct DialogueMessage {
    std::string Actor;
    std::shared_ptr<DialogueParticipant> ActorParticipant;
    const Subtitle* Line = nullptr;
    const std::vector<DialogueResponse>* Responses = nullptr;
};

// Something that takes part in conversations and sequences: the player, a
// villager, a world object. The game-object layer adapts GameObjects to it;
// tests use their own.
class DialogueParticipant {
public:
    virtual ~DialogueParticipant() = default;

    // The object's name, which sequences use to name it.
    virtual std::string ObjectName() const = 0;
    // The database actor it plays, or "".
    virtual std::string ActorName() const { return ""; }
    virtual bool Alive() const { return true; }

    // "OnConversationStart", "OnConversationLine", ...
    virtual void ReceiveConversationMessage(std::string_view message, const DialogueMessage& payload) = 0;
    // A sequence calls a method by its message name with at most one text
    // argument. False when the object declares no such message.
    virtual bool InvokeMethod(std::string_view method, const std::string* argument) = 0;

    // An actor's own panels; none means the default ones.
    virtual SubtitlePanel* CustomSubtitlePanel() const { return nullptr; }
    virtual ResponseMenuPanel* CustomResponseMenuPanel() const { return nullptr; }

    // Where speech bubbles stand.
    virtual glm::vec3 WorldPosition() const { return {}; }
};

}  // namespace engine
