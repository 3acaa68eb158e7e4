#pragma once

#include <glm/vec2.hpp>

namespace engine {

// What the input system asks of the window it runs in. Headless runs have
// none: the cursor state is then only remembered.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void SetCursorVisible(bool visible) = 0;
    // `position` in the input system's screen pixels (origin bottom left).
    virtual void WarpMouse(glm::vec2 position) = 0;
};

}  // namespace engine
