#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class TypeBuilder;
class UiSubtitlePanel;
}  // namespace engine

// Keeps the previous line of a conversation in view: on each new line the
// bubble's content is copied as "oldTextPanel", which moves up, shrinks and
// fades above the new line as it types in. One copy per panel.
class DialogueEffect : public engine::Component {
public:
    static constexpr const char* OldTextPanel = "oldTextPanel";
    static constexpr float Seconds = 0.3f;
    static constexpr float Rise = 20;
    static constexpr float RiseTwoLines = 34;

    static void Reflect(engine::TypeBuilder& type);

    void OnConversationLine(const std::string& text);
    void OnConversationResponseMenu();

    // The speaker's own subtitle panel, or none.
    static engine::UiSubtitlePanel* SpeakerPanel();
    // Copies the panel's content as a new "oldTextPanel" under the panel,
    // without its typewriter; it is left inactive. None without content.
    static engine::GameObject* CopyContent(engine::UiSubtitlePanel& panel);
    static void DestroyOldText(engine::UiSubtitlePanel& panel);

private:
    engine::Ref<engine::UiSubtitlePanel> _ui;
};
