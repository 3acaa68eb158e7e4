/*
 * Shows the language picker and reports the choice through callbacks. Open creates the window from
 * its template and stores the callbacks; Start enables the input map and fills the list, and a
 * short timer then selects the first row. Selecting a button scrolls to it and remembers it if it
 * carries a row. The Interact action and row clicks meet in OnInteract, which passes the language
 * on and then closes through OnEscape. The _closed flag lets the closing happen only once.
 */
#include "Scripts/shell/LangSelectionUI.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/shell/LangSelectionItem.h"
#include "Scripts/shell/SelectableButton.h"

TEATIME_COMPONENT(LangSelectionUI);

namespace {

constexpr const char* InteractName = "Interact";
constexpr const char* EscapeName = "Escape";

// Data may hold nothing or another type; the pointer form of any_cast then gives null instead of
// throwing. The type named here must match exactly what LangSelectionItem::Setup stores.
LangSelectionItem* RowOf(SelectableButton* button) {
    if (!button) return nullptr;
    auto* row = std::any_cast<engine::Ref<LangSelectionItem>>(&button->Data);
    return row ? row->Get() : nullptr;
}

}  // namespace

void LangSelectionUI::Reflect(engine::TypeBuilder& type) {
    type.Field("ActionMap", &LangSelectionUI::ActionMap)
        .Field("SwitchActionMap", &LangSelectionUI::SwitchActionMap)
        .Field("optionsContainer", &LangSelectionUI::optionsContainer)
        .Message("ButtonSelected", &LangSelectionUI::ButtonSelected)
        .Message("ButtonClick", &LangSelectionUI::ButtonClick)
        .Message("OnInteract", &LangSelectionUI::OnInteract)
        .Message("OnEscape", &LangSelectionUI::OnEscape);
}

void LangSelectionUI::Open(std::function<void(const SettingsWindow::Language&)> onAction,
                           std::function<void()> onClose) {
    auto made = engine::AssetLoader::Current().InstantiateAsync(TemplateAddress);
    made.OnCompleted([made, onAction, onClose] {
        engine::GameObject* object = made.Result().Get();
        LangSelectionUI* picker = object ? object->GetComponent<LangSelectionUI>() : nullptr;
        if (!picker) {
            engine::Log::Error(std::string("No language picker could be shown: ") + TemplateAddress +
                               " made no LangSelectionUI");
            return;
        }
        picker->_onAction = onAction;
        picker->_onClose = onClose;
    });
}

void LangSelectionUI::Open(std::function<void(const std::string&)> onAction, std::function<void()> onClose) {
    std::function<void(const SettingsWindow::Language&)> byLanguage;
    // An empty callback is left empty rather than wrapped, so the test in OnInteract still sees
    // that there is nothing to call.
    if (onAction) byLanguage = [onAction](const SettingsWindow::Language& language) { onAction(language.Code); };
    Open(std::move(byLanguage), std::move(onClose));
}

void LangSelectionUI::Start() {
    engine::Ref<LangSelectionUI> self(this);
    _input.Enable(ActionMap, SwitchActionMap, [self](const std::string& action) {
        if (!self) return;
        if (action == InteractName) self->OnInteract();
        if (action == EscapeName) self->OnEscape();
    });
    MakeRows();
}

void LangSelectionUI::MakeRows() {
    engine::RectTransform* container = optionsContainer.Get();
    if (!container) return;
    auto& loader = engine::AssetLoader::Current();
    for (const SettingsWindow::Language& language : SettingsWindow::Languages()) {
        engine::GameObject* made = loader.InstantiateNow(LangSelectionItem::TemplateAddress, &container->GetTransform());
        auto* row = made ? made->GetComponent<LangSelectionItem>() : nullptr;
        // A template without the row component would fail for every language, so building stops at
        // the first failure and no first selection is scheduled.
        if (!row) {
            engine::Log::Error(std::string(LangSelectionItem::TemplateAddress) + " made no LangSelectionItem");
            return;
        }
        made->SetName(language.Code);
        row->Setup(language);
    }
    engine::Ref<LangSelectionUI> self(this);
    Timer::Set(this, FirstSelectionDelay)->OnEnd([self] {
        if (!self || !self->optionsContainer) return;
        engine::Transform& rows = self->optionsContainer->GetTransform();
        auto* events = engine::EventSystem::Current();
        // The first row is selected only when there are at least two children; a lone row is not
        // selected in advance.
        if (rows.ChildCount() > 1 && events) events->SetSelectedGameObject(&rows.GetChild(0)->GetGameObject());
    });
}

void LangSelectionUI::ButtonSelected(engine::GameObject* button) {
    if (!button) return;
    auto* selectable = button->GetComponent<SelectableButton>();
    // A button without a row leaves the remembered row in place, but is still scrolled to.
    if (RowOf(selectable)) _selectedBtn = engine::Ref<SelectableButton>(selectable);
    ScrollTo(*button);
}

void LangSelectionUI::ScrollTo(engine::GameObject& button) {
    engine::RectTransform* container = optionsContainer.Get();
    auto* rect = button.GetComponent<engine::RectTransform>();
    auto* scroll = container ? container->GetGameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!rect || !scroll) return;
    // The button's offset as a share of the container's height; the added 1 keeps the divisor
    // above zero for an empty container. With a height of 999, y at -300 gives 0.3 and a scroll
    // target of 0.7, while y at -650 gives 0.65, which snaps to 1 and a target of 0.
    float f = std::clamp(std::abs(rect->AnchoredPosition().y) / (container->Rect().height + 1), 0.0f, 1.0f);
    if (f > 0.6f) f = 1;
    if (f < 0.2f) f = 0;
    // Stops the previous scroll first, so that two tweens never drive the same view at once.
    _scrollTween.Kill();
    _scrollTween = engine::UiTweens::VerticalNormalizedPos(*scroll, 1 - f, 0.2);
}

void LangSelectionUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == EscapeName) {
        OnEscape();
        return;
    }
    // A click on a row chooses that row, whatever was selected before.
    if (auto* selectable = button->GetComponent<SelectableButton>(); RowOf(selectable)) {
        _selectedBtn = engine::Ref<SelectableButton>(selectable);
    }
    // A button that carries no row, other than the Escape one, confirms the row remembered so far.
    OnInteract();
}

LangSelectionItem* LangSelectionUI::SelectedRow() const { return RowOf(_selectedBtn.Get()); }

void LangSelectionUI::OnInteract() {
    if (_closed) return;
    LangSelectionItem* row = SelectedRow();
    if (!row) return;
    // Copied, because the action may destroy the row while it still uses the language.
    SettingsWindow::Language chosen = row->Language();
    if (auto action = _onAction) action(chosen);
    OnEscape();
}

void LangSelectionUI::OnEscape() {
    if (_closed) return;
    // Set before the close callback runs, so a callback that leads back here returns at the test
    // above.
    _closed = true;
    _input.Disable();
    if (auto close = _onClose) close();
    engine::GameObject::Destroy(&GetGameObject());
}

void LangSelectionUI::OnDestroy() {
    // Needed for a picker that is destroyed without passing through OnEscape, which would
    // otherwise leave its input map enabled.
    _input.Disable();
    _scrollTween.Kill();
}
