#pragma once

#include <string>

namespace engine {

class UIText;

// What the drawn panels share when they write a text from content.
class UiPanelText {
public:
    // Sets the text (none: nothing happens) and, when the language is known,
    // the language its font is picked by; a text set to "auto" keeps it.
    static void Set(UIText* target, const std::string& text, const std::string& language);
};

}  // namespace engine
