#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class TypeBuilder;
class UIText;
struct InputActionContext;
}  // namespace engine

// A notice that fades in piece by piece (window, title, action line) and
// offers an action and a way out. While open it takes the player's input and
// hands each performed action back to itself as "On" + the action's name.
// The action path leaves giving the input back to the action callback; the
// way out detaches it when there is no close callback to do so.
class HighlightNotificationUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/HighlightNotification.template";
    static constexpr float FadeSeconds = 0.6f;

    static void Reflect(engine::TypeBuilder& type);
    static void Open(const std::string& title, const std::string& name, const std::string& actionName,
                     const std::string& exitName, std::function<void()> onAction, std::function<void()> onClose);

    engine::Ref<engine::UIText> Title;
    engine::Ref<engine::UIText> Name;
    engine::Ref<engine::UIText> ActionName;
    engine::Ref<engine::UIText> ExitName;
    engine::Ref<engine::CanvasGroup> WindowGroup;
    engine::Ref<engine::CanvasGroup> TitleGroup;
    engine::Ref<engine::CanvasGroup> ActionGroup;

    void Show(const std::string& title, const std::string& name, const std::string& actionName,
              const std::string& exitName, std::function<void()> onAction, std::function<void()> onClose);
    void OnInteract();
    void OnEscape();
    void ButtonClick(engine::GameObject* button);

    void Start() override;

private:
    void HandleInput(const engine::InputActionContext& context);
    void FadeOutThen(std::function<void(HighlightNotificationUI&)> then);

    std::function<void()> _onAction;
    std::function<void()> _onClose;
    bool _closing = false;
};
