#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class InputActionContext;
class TypeBuilder;
}  // namespace engine

class SelectableButton;

// A small popup of buttons that asks what to do. It takes the player's
// input on its first frame and re-sends every performed action to itself as
// "On" + the action's name (only the messages it declares answer): a choice
// calls only the action callback with the chosen button, escape only the
// close callback, and either destroys the popup. It neither gives the input
// back nor counts as a blocking screen: its opener does both.
class TransactionChoiceUI : public engine::Component {
public:
    using OnOpen = std::function<void(TransactionChoiceUI*)>;
    using OnAction = std::function<void(SelectableButton*)>;
    using OnClose = std::function<void()>;

    static constexpr const char* ToolShedTemplate = "UI/ToolShedChoice.template";
    static constexpr const char* ShopTemplate = "UI/TransactionChoice.template";

    static void Reflect(engine::TypeBuilder& type);
    static void Open(const std::string& address, OnOpen onOpen, OnAction onAction, OnClose onClose);
    static void OpenToolShed(OnOpen onOpen, OnAction onAction, OnClose onClose);
    static void OpenShop(OnOpen onOpen, OnAction onAction, OnClose onClose);
    void Init(OnAction onAction, OnClose onClose);

    void Start() override;
    void OnInteract();
    void OnEscape();
    void ButtonSelected(engine::GameObject* button);
    void ButtonClick(engine::GameObject* button);

    SelectableButton* SelectedButton() const { return _selectedBtn.Get(); }

private:
    void HandleAction(const engine::InputActionContext& context);
    void Finish();

    OnAction _onAction;
    OnClose _onClose;
    engine::Ref<SelectableButton> _selectedBtn;
    bool _done = false;
};
