#pragma once

#include <string>

namespace engine {

struct DialogueEntry;

// A choice of a response menu: its "Menu Text" (or "Dialogue Text") in the
// current language.
struct DialogueResponse {
    const DialogueEntry* Entry = nullptr;
    std::string Text;
};

}  // namespace engine
