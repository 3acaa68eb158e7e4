#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class TypeBuilder;
class UIImage;
class UIText;
struct InputActionContext;
}  // namespace engine

// A large notice window: a title and a description that may begin with an
// image tag (<img src="Paintings/Idea.png">). It takes the player's input
// while open and answers "Escape"; giving the input back is left to the
// close callback.
class LargeNotificationUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/LargeNotification.template";

    static void Reflect(engine::TypeBuilder& type);
    static void Open(const std::string& title, const std::string& description, std::function<void()> onClose);

    struct Description {
        std::string imageAddress;
        std::string text;
    };
    // An optional leading image tag, whose src (quoted or not) is an image
    // address, then the text, trimmed.
    static Description Split(const std::string& description);

    engine::Ref<engine::UIText> Title;
    engine::Ref<engine::UIText> DescriptionText;
    engine::Ref<engine::UIImage> Image;

    void Show(const std::string& title, const std::string& description, std::function<void()> onClose);
    void OnEscape();
    void ButtonClick(engine::GameObject* button);

    void Start() override;

private:
    void HandleInput(const engine::InputActionContext& context);

    std::function<void()> _onClose;
    bool _closed = false;
};
