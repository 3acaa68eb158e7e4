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
// bubble's content is copied as "oldTextPanel" with the line before, which
// moves up, shrinks and fades above the new line as it types in. One copy
// per panel. The panel already shows the new line when the message comes,
// so the copy is given the previous line's text; the first line of a panel
// has none to keep.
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
    // without its typewriter, its texts showing `previous` in place of the
    // line now up; it is left inactive. None without content.
    static engine::GameObject* CopyContent(engine::UiSubtitlePanel& panel, const std::string& now,
                                           const std::string& previous);
    static void DestroyOldText(engine::UiSubtitlePanel& panel);

private:
    engine::Ref<engine::UiSubtitlePanel> _ui;
    std::string _previousLine;
};
