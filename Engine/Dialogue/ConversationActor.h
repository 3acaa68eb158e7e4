#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {

class GameObject;
class ResponseMenuPanel;
class SubtitlePanel;
class TypeBuilder;

// Marks an object as a database actor ("Actor" field; the object's name
// when empty) and holds the actor's own panels, when it has them. Content
// may give them as templates ("SubtitlePanelTemplate", for example a speech
// bubble, and "ResponseMenuTemplate"): they are made when the actor wakes,
// at the scene's root, and go with the actor.
class ConversationActor : public Component {
public:
    static void Reflect(TypeBuilder& type);

    void Awake() override;
    void OnDestroy() override;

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
    std::string _subtitleTemplate;
    std::string _menuTemplate;
    Ref<GameObject> _madeSubtitle;
    Ref<GameObject> _madeMenu;
    SubtitlePanel* _subtitle = nullptr;
    std::weak_ptr<void> _subtitleLife;
    ResponseMenuPanel* _menu = nullptr;
    std::weak_ptr<void> _menuLife;
};

}  // namespace engine
