#pragma once

#include "Engine/Rendering/Image.h"
#include "Engine/Text/RichText.h"

namespace engine {

// Draws a laid-out rich text into an RGBA image, so that headless runs can
// show text. Each run of one font on a line is shaped and rendered whole, then
// cut at the characters' edges so that every character takes its own colour,
// alpha and offset.
class TextRasterizer {
public:
    // The text's box has its top-left corner at (x, y) in `target`.
    static void Draw(RichText& text, Image& target, int x, int y);
    // A new image of the text's box (content size where the box is unbounded).
    static Image Render(RichText& text);
};

}  // namespace engine
