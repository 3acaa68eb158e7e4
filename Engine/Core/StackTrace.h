#pragma once

#include <string>

namespace engine {

// The current call stack as text, one frame a line: function, file and line
// where the program's debug information has them, else the address.
class StackTrace {
public:
    // `skip` innermost frames are left out (this function's own is always).
    static std::string Capture(int skip = 0, int maxFrames = 32);
};

}  // namespace engine
