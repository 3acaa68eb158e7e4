#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionMapReference.h"
#include "Scripts/shell/ScreenActionMap.h"

namespace engine {
class GameObject;
class TypeBuilder;
class UIText;
}  // namespace engine

// The game-wide modal message: one localised line, an optional action button
// and callbacks for the action and for closing. It works over any screen: it
// takes nothing from the player's input but answers "Interact" and "Escape"
// on a map of its own, so the screen under it keeps its input. It destroys
// itself on closing.
//
// Start-up and load failures call Open / OpenForAction from anywhere; the
// popup appears once its template is made (a frame or so later).
class PopupNotify : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/PopupNotify.template";

    static void Reflect(engine::TypeBuilder& type);

    // A popup without an action button; `onClose` runs when it is dismissed.
    static void Open(const std::string& noticeId, std::function<void()> onClose = {});
    // With an action button when `onAction` is given. Choosing the action
    // runs `onAction`, then `onClose`; dismissing runs `onClose` alone.
    static void OpenForAction(const std::string& noticeId, std::function<void()> onAction,
                              std::function<void()> onClose = {});

    engine::InputActionMapReference ActionMap;
    engine::InputActionMapReference SwitchActionMap;
    engine::Ref<engine::GameObject> ActionButton;
    engine::Ref<engine::UIText> Notice;

    void Show();
    void OnInteract();
    void OnEscape();
    // "ButtonClick": the button named "Interact" acts, "Escape" dismisses.
    void ButtonClick(engine::GameObject* button);

    const std::string& NoticeId() const { return _noticeId; }
    const ScreenActionMap& Input() const { return _input; }

    void OnDestroy() override;

private:
    void SetupInput();
    void OnAction(const std::string& action);

    std::function<void()> _onClose;
    std::function<void()> _onAction;
    std::string _noticeId;
    ScreenActionMap _input;
    bool _closed = false;
};
