#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The languages the game is played in. Content names a language by its code
// ("de"); some callers use the language's name ("German", "Default" for "en").
class DialogueLanguages {
public:
    static const std::vector<std::string>& Codes();
    static bool IsKnown(std::string_view code);
    // "Default" for "en", the English name for the others; "" when unknown.
    static std::string NameOf(std::string_view code);
    // Accepts a code or a name; "" when neither.
    static std::string CodeOf(std::string_view codeOrName);
};

}  // namespace engine
