#pragma once

#include "Engine/Rendering/Image.h"
#include "Engine/Text/RichText.h"

#include <vector>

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

    // Where a character's ink lies in a picture of the box: the drawer of a
    // text in motion cuts the picture into these and moves and fades each.
    struct Slice {
        int character = -1;  // the ellipsis has the index of the character it follows
        PixelRect rect;
    };
    // The box as its tags colour it, ignoring the per-character state, and
    // the slice of every character with ink.
    static Image RenderStill(RichText& text, std::vector<Slice>& slices);
};

}  // namespace engine
