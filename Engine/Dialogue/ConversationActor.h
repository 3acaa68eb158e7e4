#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"

namespace engine {

class ResponseMenuPanel;
class SubtitlePanel;
class TypeBuilder;

// Marks an object as a database actor ("Actor" field; the object's name
// when empty) and holds the actor's own panels, when it has them.
class ConversationActor : public Component {
public:
    static void Reflect(TypeBuilder& type);

    std::string ActorName() const;
    void SetActorName(std::string name) { _actor = std::move(name); }

    void UseCustomSubtitlePanel(SubtitlePanel* panel);
    void UseDefaultSubtitlePanel() { UseCustomSubtitlePanel(nullptr); }
    void UseCustomResponseMenuPanel(ResponseMenuPanel* panel);
    void UseDefaultResponseMenuPanel() { UseCustomResponseMenuPanel(nullptr); }
    // None once the panel is gone or the actor went back to the default.
    SubtitlePanel* CustomSubtitlePanel() const;
    ResponseMenuPanel* CustomResponseMenuPanel() const;

private:
    std::string _actor;
    SubtitlePanel* _subtitle = nullptr;
    std::weak_ptr<void> _subtitleLife;
    ResponseMenuPanel* _menu = nullptr;
    std::weak_ptr<void> _menuLife;
};

}  // namespace engine
