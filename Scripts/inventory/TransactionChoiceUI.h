#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"

namespace engine {
class TypeBuilder;
}

class SelectableButton;

// The small choice popup of buttons. Until it exists, opening it only logs:
// no popup appears and no callback runs.
class TransactionChoiceUI : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    using OnOpen = std::function<void(TransactionChoiceUI*)>;
    using OnAction = std::function<void(SelectableButton*)>;
    using OnClose = std::function<void()>;

    static constexpr const char* ToolShedTemplate = "UI/ToolShedChoice.template";

    static void OpenToolShed(OnOpen onOpen, OnAction onAction, OnClose onClose);
};
