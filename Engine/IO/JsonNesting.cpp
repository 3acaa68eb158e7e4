#include "Engine/IO/JsonNesting.h"

namespace engine {

bool JsonNesting::Exceeds(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > limit) return true;
            break;
        case ']':
        case '}':
            // Stray closers are the parser's to refuse; they never lower the count below zero.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return false;
}

}  // namespace engine
