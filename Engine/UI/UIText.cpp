/*
 * Draws rich text as textures rendered at screen resolution. Populate copies the fields into one
 * RichText through Configure, then adds either a single quad with the whole picture or, when
 * characters change one by one, a quad for each visible slice. Version numbers of that RichText
 * tell when a texture is out of date. Measuring uses separate RichText objects at scale 1, so it
 * leaves the drawn layout alone.
 */
#include "Engine/UI/UIText.h"

#include <cmath>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Text/RichTextParser.h"
#include "Engine/Text/TextRasterizer.h"
#include "Engine/Text/Utf8.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

TEATIME_COMPONENT_AS(engine::UIText, UIText);

void UIText::Reflect(TypeBuilder& type) {
    Graphic::Reflect(type);
    type.Field("text", &UIText::_text)
        .Field("language", &UIText::_language)
        .Field("fontSize", &UIText::_fontSize)
        .Field("alignment", &UIText::_alignment)
        .Field("verticalAlignment", &UIText::_verticalAlignment)
        .Field("wordWrap", &UIText::_wordWrap)
        .Field("overflow", &UIText::_overflow)
        .Field("lineSpacing", &UIText::_lineSpacing);
}

UIText::UIText() : _rich(std::make_unique<RichText>()) { _raycastTarget = false; }

UIText::~UIText() = default;

void UIText::SetText(std::string text) { UiLayout::Change(_text, std::move(text)); }

void UIText::SetLanguage(std::string language) { UiLayout::Change(_language, std::move(language)); }

namespace {

bool SameFace(const std::optional<FontFace>& a, const std::optional<FontFace>& b) {
    // Two missing faces are the same; a missing one and a set one differ.
    if (!a || !b) return a.has_value() == b.has_value();
    return a->file == b->file && a->boldFile == b->boldFile && a->script == b->script &&
           a->faceName == b->faceName && a->faceIndex == b->faceIndex;
}

}  // namespace

void UIText::SetFontFace(std::optional<FontFace> face) {
    if (SameFace(_face, face)) return;
    _face = std::move(face);
    UiLayout::MarkDirty();
}

std::string UIText::LanguageOfScript(std::string_view rich) {
    // Works on the plain text, so that the letters of a markup tag do not count as Latin.
    std::string text = RichTextParser::PlainText(rich);
    for (std::size_t position = 0; position < text.size();) {
        // Next moves the position on, which is why the loop has no step of its own.
        char32_t c = Utf8::Next(text, position);
        if (c >= 0x0900 && c <= 0x097F) return "hi";
        if (c >= 0x0980 && c <= 0x09FF) return "bn";
        // Digits, spaces and ASCII punctuation match no range and are passed over, so "12" before
        // a Devanagari letter still gives "hi". The last range here is CJK punctuation, so an
        // opening ideographic bracket already decides for Chinese.
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3000 && c <= 0x303F)) {
            return "zh-Hans";
        }
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F)) return "en";
    }
    return "en";
}

// Setters of the rich text mark it for a new layout, so only changes are passed on.
void UIText::Configure(RichText& text, float pixelScale, glm::vec2 box) const {
    const TextLayoutSettings& now = text.Settings();
    if (text.Text() != _text) text.SetText(_text);
    std::string language = _language == "auto" ? LanguageOfScript(_text) : _language;
    if (now.language != language) text.SetLanguage(language);
    if (!SameFace(now.face, _face)) text.SetFontFace(_face);
    // Whole pixels, and at least 1: size 24 at scale 1.3 is 31.2 and becomes 31.
    float size = std::max(1.0f, std::round(_fontSize * pixelScale));
    if (now.fontSize != size) text.SetFontSize(size);
    // The colour goes in opaque. Its alpha is applied to the quads, so fading the text needs
    // neither a new layout nor a new picture.
    if (now.color != _color.WithAlpha(1)) text.SetColor(_color.WithAlpha(1));
    if (now.width != box.x || now.height != box.y) text.SetBoxSize(box.x, box.y);
    if (now.wordWrap != _wordWrap) text.SetWordWrap(_wordWrap);
    if (now.lineSpacing != _lineSpacing) text.SetLineSpacing(_lineSpacing);
    if (now.alignment != _alignment) text.SetAlignment(_alignment);
    if (now.verticalAlignment != _verticalAlignment) text.SetVerticalAlignment(_verticalAlignment);
    if (now.overflow != _overflow) text.SetOverflowMode(_overflow);
}

RichText& UIText::GetRichText() {
    // Before the first draw or Refresh() these are scale 1 and a box of 0 by 0.
    Configure(*_rich, _lastScale, _lastBox);
    return *_rich;
}

void UIText::Refresh() {
    if (RectTransform* rect = GetRectTransform()) {
        // Takes the rectangle's present size but the scale of the last draw, as only Populate is
        // told the scale.
        _lastBox = glm::round(rect->Size() * _lastScale);
    }
    GetRichText().Refresh();
}

void UIText::Populate(const UiMeshContext& context) {
    float alpha = _color.a * context.alpha * context.transitionTint.a;
    if (context.rect.Empty() || alpha <= 0 || _text.empty()) return;
    _lastScale = context.pixelScale;
    _lastBox = glm::round(context.rect.Size() * context.pixelScale);
    // Must come before the checks below, which ask the RichText about its current state.
    Configure(*_rich, _lastScale, _lastBox);
    if (_rich->HasCharacterChanges()) {
        PopulateMoving(context, alpha);
        return;
    }
    if (!_picture || _rich->NeedsLayout() || _rich->Version() != _pictureVersion) {
        _picture = std::make_shared<Texture>(TextRasterizer::Render(*_rich));
        // Read after rendering, since laying out the text may move the version; an older number
        // would cause another render next frame.
        _pictureVersion = _rich->Version();
    }
    if (_picture->GetImage().Empty()) return;
    const UiRect& rect = context.rect;
    // The picture is the box at screen resolution, top row first.
    float width = static_cast<float>(_picture->Width()) / context.pixelScale;
    // The quad is sized by the picture, not the rectangle, because the box was rounded to whole
    // pixels: 100.3 units at scale 2 are 200.6, so 201 pixels and 100.5 units. Each picture pixel
    // then covers one screen pixel.
    float height = static_cast<float>(_picture->Height()) / context.pixelScale;
    float top = rect.y + rect.height;
    UiQuad quad;
    quad.corners = {glm::vec2(rect.x, top - height), glm::vec2(rect.x, top), glm::vec2(rect.x + width, top),
                    glm::vec2(rect.x + width, top - height)};
    // The text's own colour is already in the picture, so only the transition tint is multiplied
    // in.
    quad.color = context.transitionTint.WithAlpha(alpha);
    quad.texture = _picture;
    context.Add(std::move(quad));
}

// A text in motion (typing, circling, shaking) is cut from one still picture,
// made once a layout: each character's slice is a quad of its own, moved by
// its offset and faded through its vertex colour, so a frame of animation
// renders nothing.
void UIText::PopulateMoving(const UiMeshContext& context, float alpha) {
    if (!_still || _rich->LayoutVersion() != _stillVersion) {
        // RenderStill also fills the slices, which are pixel rectangles in this very picture; the
        // two must be replaced together.
        _still = std::make_shared<Texture>(TextRasterizer::RenderStill(*_rich, _slices));
        _stillVersion = _rich->LayoutVersion();
    }
    if (_still->GetImage().Empty()) return;
    const UiRect& rect = context.rect;
    float scale = context.pixelScale;
    float w = static_cast<float>(_still->Width()), h = static_cast<float>(_still->Height());
    float top = rect.y + rect.height;
    const auto& characters = _rich->Layout().Characters();
    for (const TextRasterizer::Slice& slice : _slices) {
        if (slice.character < 0 || slice.character >= static_cast<int>(characters.size())) continue;
        float tagAlpha = characters[static_cast<std::size_t>(slice.character)].color.a;
        float own = _rich->CharacterAlpha(slice.character);
        // Divides out the alpha the character has from its layout, so it does not count twice:
        // 0.25 now against 0.5 there gives a fade of 0.5. A character laid out with alpha 0 stays
        // hidden.
        float fade = tagAlpha > 0 ? std::min(own / tagAlpha, 1.0f) : 0.0f;
        if (fade <= 0) continue;
        glm::vec3 offset = _rich->CharacterOffset(slice.character);
        const PixelRect& r = slice.rect;
        // Slices and offsets are in picture pixels with y downwards. At scale 2, x 40 with offset
        // 6 lies 23 units from the left edge, and y 10 with offset 4 lies 7 units below the top.
        float left = rect.x + (static_cast<float>(r.x) + offset.x) / scale;
        float upper = top - (static_cast<float>(r.y) + offset.y) / scale;
        float right = left + static_cast<float>(r.width) / scale;
        float lower = upper - static_cast<float>(r.height) / scale;
        UiQuad quad;
        quad.corners = {glm::vec2(left, lower), glm::vec2(left, upper), glm::vec2(right, upper), glm::vec2(right, lower)};
        // Rows count from the top but v from the bottom: row 10 with height 20 in a picture of 100
        // spans v 0.7 to 0.9.
        quad.uvMin = {static_cast<float>(r.x) / w, 1 - static_cast<float>(r.y + r.height) / h};
        quad.uvMax = {static_cast<float>(r.x + r.width) / w, 1 - static_cast<float>(r.y) / h};
        quad.color = context.transitionTint.WithAlpha(alpha * fade);
        quad.texture = _still;
        context.Add(std::move(quad));
    }
}

glm::vec2 UIText::PreferredSize() {
    if (!_measure) _measure = std::make_unique<RichText>();
    Configure(*_measure, 1, {0, 0});
    const TextLayout& layout = _measure->Layout();
    return {layout.Width(), layout.Height()};
}

}  // namespace engine

namespace engine {

float UIText::PreferredHeight(float width) {
    if (!_measureWrapped) _measureWrapped = std::make_unique<RichText>();
    // A width of 0 would mean unbounded, as in PreferredSize, so a narrower column is measured at
    // 1.
    Configure(*_measureWrapped, 1, {std::max(width, 1.0f), 0});
    return _measureWrapped->Layout().ContentHeight();
}

}  // namespace engine
