#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/InputActionMapReference.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/shell/ScreenActionMap.h"
#include "Scripts/shell/SettingsWindow.h"

namespace engine {
class GameObject;
class RectTransform;
class TypeBuilder;
}  // namespace engine

class LangSelectionItem;
class SelectableButton;

// The first-start language picker: one row per language in the table's
// order. It works over any screen on an input map of its own: "Interact"
// (or a click on a row) chooses the selected row, "Escape" closes without a
// choice. A choice runs the action first and the close callback after it.
class LangSelectionUI : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/LangSelectionUI.template";
    static constexpr double FirstSelectionDelay = 0.1;

    static void Reflect(engine::TypeBuilder& type);

    static void Open(std::function<void(const SettingsWindow::Language&)> onAction, std::function<void()> onClose = {});
    // The same, for callers that want the chosen language's code.
    static void Open(std::function<void(const std::string& code)> onAction, std::function<void()> onClose);

    engine::InputActionMapReference ActionMap;
    engine::InputActionMapReference SwitchActionMap;
    engine::Ref<engine::RectTransform> optionsContainer;

    void Start() override;
    void OnDestroy() override;

    void ButtonSelected(engine::GameObject* button);
    void ButtonClick(engine::GameObject* button);
    void OnInteract();
    void OnEscape();

    LangSelectionItem* SelectedRow() const;
    const ScreenActionMap& Input() const { return _input; }

private:
    void MakeRows();
    void ScrollTo(engine::GameObject& button);

    std::function<void(const SettingsWindow::Language&)> _onAction;
    std::function<void()> _onClose;
    engine::Ref<SelectableButton> _selectedBtn;
    ScreenActionMap _input;
    engine::Tween _scrollTween;
    bool _closed = false;
};
