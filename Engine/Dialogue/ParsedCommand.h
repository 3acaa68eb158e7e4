#pragma once

#include <string>
#include <vector>

namespace engine {

// One parsed command of a sequence: Name(p1, p2)@time or
// Name(...)@Message(M), optionally ->Message(N) when it ends.
struct ParsedCommand {
    std::string Name;
    std::vector<std::string> Parameters;
    double StartTime = 0;
    std::string StartMessage;
    std::string EndMessage;
};

}  // namespace engine
