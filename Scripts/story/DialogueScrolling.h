#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class TypeBuilder;
class UiSubtitlePanel;
}  // namespace engine

// The older form of DialogueEffect: the copy of the previous line stays where
// it was, second to last among the panel's children, and copies pile up.
class DialogueScrolling : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder& type);

    void OnConversationLine(const std::string& text);
    void OnConversationResponseMenu();

private:
    engine::Ref<engine::UiSubtitlePanel> _ui;
    std::string _previousLine;
};
