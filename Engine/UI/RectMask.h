#pragma once

#include "Engine/Core/Component.h"

namespace engine {

// Clips everything below it to its rectangle, for drawing and for the
// pointer (the viewport of a scroll view, an open dropdown's list).
class RectMask : public Component {};

}  // namespace engine
