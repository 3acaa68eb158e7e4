#pragma once

#include <string_view>

namespace engine {

// How deeply a JSON text nests its arrays and objects, found by one pass
// over the bytes before any parsing. Readers of outside JSON refuse texts
// nested deeper than they could ever need: the parsed value's recursive
// walks (dumping it into an error message, copying it) would otherwise run
// out of stack on a few hundred kilobytes of brackets.
class JsonNesting {
public:
    // Far beyond any save or catalog the game writes (they nest 5 deep).
    static constexpr int DefaultLimit = 64;

    // Whether some array or object lies more than `limit` levels deep.
    // Brackets inside strings do not count; the text need not be valid JSON.
    static bool Exceeds(std::string_view text, int limit = DefaultLimit);
};

}  // namespace engine
