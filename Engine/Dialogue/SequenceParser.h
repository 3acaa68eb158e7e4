#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Dialogue/ParsedCommand.h"

namespace engine {

// Parses a line's "Sequence" field (syntax in the docs). A malformed command
// is reported in `errors` and left out; the others are kept.
class SequenceParser {
public:
    static std::vector<ParsedCommand> Parse(std::string_view sequence, std::vector<std::string>* errors = nullptr);
};

}  // namespace engine
