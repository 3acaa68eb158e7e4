#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionContext.h"

namespace engine {
class GameObject;
class ScrollRect;
class TypeBuilder;
enum class Platform;
}  // namespace engine

// The screen of "Scenes/Ending": the end of the story, loaded on top of the
// base scene, and the title's credits, loaded over the title. It scrolls the
// credits and, at the end of the story on desktops, offers a review on the
// store page or the way back to the title. Elsewhere (phones, the older
// Xbox, the Switch, and the title's credits) a close button stands in for
// the two; what it does is bound in content.
class DemoEndingUI : public engine::Component {
public:
    static constexpr const char* ButtonsName = "Buttons";
    static constexpr const char* TitleScene = "Scenes/Init";
    static constexpr float ScrollDelay = 2.0f;
    static constexpr float ScrollSeconds = 30.0f;
    static constexpr float QuitAfterReview = 0.1f;

    static void Reflect(engine::TypeBuilder& type);

    // Whether the platform shows the close button in place of the end buttons.
    static bool UsesCloseButton(engine::Platform platform);

    // Editor-set.
    engine::Ref<engine::ScrollRect> Credits;
    engine::Ref<engine::GameObject> EndingButtons;
    engine::Ref<engine::GameObject> CloseButton;

    void Start() override;

    void ButtonSelected(engine::Ref<engine::GameObject> button);
    void ButtonClick(engine::Ref<engine::GameObject> button);
    void InputHandler(const engine::InputActionContext& context);
    void OnEscape() {}

    engine::GameObject* SelectedButton() const { return _selectedBtn.Get(); }

private:
    void ShowCloseButton();
    void Select(engine::GameObject* button);
    void SetScroll(float position);

    engine::Ref<engine::GameObject> _selectedBtn;
    bool _leaving = false;
};
