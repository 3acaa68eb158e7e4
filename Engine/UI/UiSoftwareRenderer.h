#pragma once

#include "Engine/Rendering/Image.h"
#include "Engine/UI/UiDrawList.h"

namespace engine {

// Draws the UI's quads into an image that stands for the screen (its top row
// is the screen's top), for headless runs, tests and captures. Textures are
// sampled at the nearest texel, so a quad at the texture's own size copies it
// exactly.
class UiSoftwareRenderer {
public:
    static void Draw(const UiDrawList& list, Image& target);
    static void DrawQuad(const UiQuad& quad, Image& target);

private:
    static void DrawAxisAligned(const UiQuad& quad, Image& target, const PixelRect& area);
    static void DrawGeneral(const UiQuad& quad, Image& target, const PixelRect& area);
};

}  // namespace engine
