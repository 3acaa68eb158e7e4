#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/shell/SettingsWindow.h"

namespace engine {
class TypeBuilder;
class UIText;
}  // namespace engine

class LanguageFont;
class SelectableButton;

// One row of the language picker: the language's own name, written in its
// own script, on a button that carries the row.
class LangSelectionItem : public engine::Component {
public:
    static constexpr const char* TemplateAddress = "UI/LanguageSelectionItem.template";

    static void Reflect(engine::TypeBuilder& type);

    engine::Ref<engine::UIText> optionName;
    engine::Ref<SelectableButton> button;

    void Setup(const SettingsWindow::Language& language);
    const SettingsWindow::Language& Language() const { return _language; }

    void OnDestroy() override;

private:
    SettingsWindow::Language _language;
    std::shared_ptr<LanguageFont> _font;
};
