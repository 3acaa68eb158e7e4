#include "Scripts/inventory/TransactionChoiceUI.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/SelectableButton.h"

TEATIME_COMPONENT(TransactionChoiceUI);

void TransactionChoiceUI::Reflect(engine::TypeBuilder& type) {
    type.Message("OnInteract", &TransactionChoiceUI::OnInteract)
        .Message("OnEscape", &TransactionChoiceUI::OnEscape)
        .Message("ButtonSelected", &TransactionChoiceUI::ButtonSelected)
        .Message("ButtonClick", &TransactionChoiceUI::ButtonClick);
}

void TransactionChoiceUI::Open(const std::string& address, OnOpen onOpen, OnAction onAction, OnClose onClose) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(address);
    made.OnCompleted([made, address, onOpen, onAction, onClose] {
        engine::GameObject* root = made.Result().Get();
        auto* popup = root ? root->GetComponent<TransactionChoiceUI>() : nullptr;
        if (!popup) {
            engine::Log::Error("TransactionChoiceUI: \"" + address + "\" did not make a popup");
            return;
        }
        popup->Init(onAction, onClose);
        if (onOpen) onOpen(popup);
    });
}

void TransactionChoiceUI::OpenToolShed(OnOpen onOpen, OnAction onAction, OnClose onClose) {
    Open(ToolShedTemplate, std::move(onOpen), std::move(onAction), std::move(onClose));
}

void TransactionChoiceUI::OpenShop(OnOpen onOpen, OnAction onAction, OnClose onClose) {
    Open(ShopTemplate, std::move(onOpen), std::move(onAction), std::move(onClose));
}

void TransactionChoiceUI::Init(OnAction onAction, OnClose onClose) {
    _onAction = std::move(onAction);
    _onClose = std::move(onClose);
}

void TransactionChoiceUI::Start() {
    engine::GameObject* playerObject = engine::GameObject::FindWithTag("Player");
    auto* player = playerObject ? playerObject->GetComponent<PlayerController>() : nullptr;
    if (player) player->AttachInput(engine::InputActionHandler(this, &TransactionChoiceUI::HandleAction));
    auto* first = GetGameObject().GetComponentInChildren<SelectableButton>();
    engine::EventSystem* events = engine::EventSystem::Current();
    if (first && events) events->SetSelectedGameObject(&first->GetGameObject());
}

void TransactionChoiceUI::HandleAction(const engine::InputActionContext& context) {
    if (!context.Performed() || _done) return;
    GetGameObject().SendMessage("On" + context.actionName);
}

void TransactionChoiceUI::ButtonSelected(engine::GameObject* button) {
    if (auto* selectable = button ? button->GetComponent<SelectableButton>() : nullptr) {
        _selectedBtn = engine::Ref<SelectableButton>(selectable);
    }
}

void TransactionChoiceUI::ButtonClick(engine::GameObject* button) {
    ButtonSelected(button);
    OnInteract();
}

void TransactionChoiceUI::OnInteract() {
    if (_done) return;
    OnAction action = _onAction;
    SelectableButton* chosen = _selectedBtn.Get();
    Finish();
    if (action) action(chosen);
}

void TransactionChoiceUI::OnEscape() {
    if (_done) return;
    OnClose close = _onClose;
    Finish();
    if (close) close();
}

void TransactionChoiceUI::Finish() {
    _done = true;
    engine::GameObject::Destroy(&GetGameObject());
}
