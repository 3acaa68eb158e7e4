/*
 * Paints a laid-out text into an image by walking its layout: font runs first, then inline
 * sprites, then the ellipsis, so later items land on top where they overlap. The public methods
 * differ in the pass they hand to the shared drawing code: Draw and Render take each character's
 * current colour and offset, while RenderStill takes the tag colours without offsets and records
 * slices. Render and RenderStill size their own image from the layout, whereas Draw paints into
 * the caller's image at a given corner.
 */
#include "Engine/Text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest pixel, with halves going away from zero.
int Round(float value) { return static_cast<int>(std::lround(value)); }

void DrawDecorations(const TextCharacter& c, const Color& color, Image& target, int x, int y) {
    if (!(c.style.strikethrough || c.style.underline) || !c.font || c.isNewline) return;
    // Integer division gives a 32-pixel font a 2-pixel line, and the minimum of 1 keeps the line
    // visible below 14 pixels.
    int thickness = std::max(1, c.font->PixelSize() / 14);
    Pixel pixel = Pixel::FromColor(color);
    // Both edges are rounded and then subtracted, rather than rounding the width, so lines under
    // adjoining characters meet without a gap. With c.x 10.4 and width 5.3 the line covers 10 to
    // 16, and a neighbour starting at 15.7 also begins at 16.
    int left = x + Round(c.x), width = std::max(1, Round(c.x + c.width) - Round(c.x));
    if (c.style.strikethrough) {
        int middle = y + Round(c.baseline - c.font->Ascent() * 0.32f);
        target.FillRect({left, middle - thickness / 2, width, thickness}, pixel);
    }
    if (c.style.underline) {
        int under = y + Round(c.baseline) + std::max(1, c.font->Descent() / 3);
        target.FillRect({left, under, width, thickness}, pixel);
    }
}

// What a pass draws: the per-character state, or the tags' colours in place
// (a still picture), and where the slices go when they are wanted.
struct Pass {
    bool states = true;
    // Borrowed from the caller and appended to; null records nothing.
    std::vector<TextRasterizer::Slice>* slices = nullptr;
};

// Joins the run's clusters into one string and renders it once, so shaping sees neighbouring
// characters together, then copies vertical strips of the result. The strips rely on the layout's
// x positions matching the advances in the shaped image.
void DrawRun(RichText& text, const TextRunSpan& run, Image& target, int x, int y, const Pass& pass) {
    const auto& characters = text.Layout().Characters();
    std::string utf8;
    for (int k = run.first; k < run.end; ++k) utf8 += characters[static_cast<std::size_t>(k)].text;
    Image shaped = run.font->Render(utf8);
    if (shaped.Empty()) return;
    // The shaped image's top row sits one ascent above the baseline, so this is measured from the
    // box top and y is added later.
    int top = Round(run.baseline) - run.font->Ascent();
    for (int k = run.first; k < run.end; ++k) {
        const TextCharacter& c = characters[static_cast<std::size_t>(k)];
        Color color = pass.states ? text.CharacterColor(k) : c.color;
        glm::vec3 offset = pass.states ? text.CharacterOffset(k) : glm::vec3(0);
        int dx = Round(offset.x), dy = Round(offset.y);
        // The first slice keeps ink left of the pen start, the last what lies past the advance.
        int from = k == run.first ? 0 : Round(c.x - run.x);
        // Neighbours share a rounded edge, so no column is lost or drawn twice. With run.x 20, c.x
        // 27.6 and width 8.2, the strip runs from column 8 to 16.
        int to = k + 1 == run.end ? shaped.Width() : Round(c.x + c.width - run.x);
        if (pass.slices && !c.isWhitespace && to > from) {
            int decorations = (c.style.underline && c.font) ? c.font->Descent() : 0;
            // Recorded before the alpha test and without dx or dy, so a slice gives the resting
            // place even of a transparent character. An underlined one is made taller by the
            // descent to take in the line below the baseline.
            pass.slices->push_back({k, {x + Round(run.x) + from, y + top, to - from, shaped.Height() + decorations}});
        }
        if (!c.isWhitespace && to > from && color.a > 0) {
            target.Blit(shaped, {from, 0, to - from, shaped.Height()}, x + Round(run.x) + from + dx, y + top + dy,
                        color);
        }
        if (color.a > 0) {
            // Whitespace gets here too, which keeps an underline unbroken between words. The copy
            // carries the offset because DrawDecorations reads its position from the character
            // itself.
            TextCharacter moved = c;
            moved.x += offset.x;
            moved.baseline += offset.y;
            DrawDecorations(moved, color, target, x, y);
        }
    }
}

void DrawSprite(RichText& text, int index, const TextCharacter& c, Image& target, int x, int y, const Pass& pass) {
    const SpriteAsset* sprites = text.Sprites();
    const SpriteAsset::Glyph* glyph = sprites ? sprites->Find(c.spriteIndex) : nullptr;
    // A sprite without a glyph, an atlas or a non-empty source rectangle draws nothing and leaves
    // no slice.
    if (!glyph || !sprites->Atlas() || glyph->rect.Empty()) return;
    Color color = pass.states ? text.CharacterColor(index) : c.color;
    if (color.a <= 0) return;
    glm::vec3 offset = pass.states ? text.CharacterOffset(index) : glm::vec3(0);
    PixelRect dest{x + Round(c.x + offset.x), y + Round(c.y + offset.y), std::max(1, Round(c.width)),
                   std::max(1, Round(c.height))};
    if (pass.slices) pass.slices->push_back({index, dest});
    target.BlitScaled(*sprites->Atlas(), glyph->rect, dest, color);
}

}  // namespace

namespace {

void DrawText(RichText& text, Image& target, int x, int y, const Pass& pass) {
    const TextLayout& layout = text.Layout();
    for (const TextRunSpan& run : layout.Runs()) {
        if (run.font) DrawRun(text, run, target, x, y, pass);
    }
    const auto& characters = layout.Characters();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i].isSprite && characters[i].laidOut) {
            DrawSprite(text, static_cast<int>(i), characters[i], target, x, y, pass);
        }
    }
    if (const auto& ellipsis = layout.Ellipsis(); ellipsis && ellipsis->font) {
        Image shaped = ellipsis->font->Render(ellipsis->text);
        // The ellipsis follows the current colour of the character before it, so it fades along
        // with that character. With no such character (index -1), or in a still picture, it keeps
        // the colour stored by the layout.
        Color color = ellipsis->afterCharacter >= 0 && pass.states ? text.CharacterColor(ellipsis->afterCharacter)
                                                                   : ellipsis->color;
        int left = x + Round(ellipsis->x), top = y + Round(ellipsis->baseline) - ellipsis->font->Ascent();
        target.Blit(shaped, shaped.Bounds(), left, top, color);
        if (pass.slices) pass.slices->push_back({ellipsis->afterCharacter, {left, top, shaped.Width(), shaped.Height()}});
    }
}

Image BoxImage(RichText& text) {
    const TextLayout& layout = text.Layout();
    // A box from content may be absurd; the image never exceeds the PNG limit's side.
    constexpr float MaxSide = 8192;
    int width = static_cast<int>(std::ceil(std::clamp(layout.Width(), 1.0f, MaxSide)));
    // The taller of box and content is used, so lines running past the bottom of a fixed box still
    // get pixels. Clamping comes before rounding up: a height of 0 gives 1 pixel and 100.2 gives
    // 101.
    int height = static_cast<int>(std::ceil(std::clamp(std::max(layout.Height(), layout.ContentHeight()), 1.0f, MaxSide)));
    return Image(width, height);
}

}  // namespace

void TextRasterizer::Draw(RichText& text, Image& target, int x, int y) { DrawText(text, target, x, y, Pass{}); }

Image TextRasterizer::RenderStill(RichText& text, std::vector<Slice>& slices) {
    // Slices from an earlier call are dropped, so the vector can be reused.
    slices.clear();
    Image image = BoxImage(text);
    DrawText(text, image, 0, 0, Pass{false, &slices});
    return image;
}

Image TextRasterizer::Render(RichText& text) {
    Image image = BoxImage(text);
    Draw(text, image, 0, 0);
    return image;
}

}  // namespace engine
