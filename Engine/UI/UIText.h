#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Rendering/Texture.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextRasterizer.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UiLayout.h"

namespace engine {

// A rich text on a canvas: the text module lays it out in the rectangle and
// draws it at the screen's resolution; the picture is kept until the text,
// its settings or the rectangle's size on the screen change.
class UIText : public Graphic {
public:
    static void Reflect(TypeBuilder& type);

    UIText();
    ~UIText() override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const std::string& Language() const { return _language; }
    // A language code, or "auto": the language of the text's first letter's
    // script (Devanagari hi, Bengali bn, Chinese zh-Hans, else en), for texts
    // such as language names that come in any script.
    void SetLanguage(std::string language);
    static std::string LanguageOfScript(std::string_view text);
    // A face of its own in place of the language's (a font loaded by address);
    // none goes back to the language's face.
    const std::optional<FontFace>& FontFaceOverride() const { return _face; }
    void SetFontFace(std::optional<FontFace> face);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { UiLayout::Change(_fontSize, size); }
    void SetLineSpacing(float spacing) { UiLayout::Change(_lineSpacing, spacing); }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    void SetVerticalAlignment(TextVerticalAlignment alignment) { _verticalAlignment = alignment; }
    void SetWordWrap(bool wrap) { UiLayout::Change(_wordWrap, wrap); }
    void SetOverflowMode(TextOverflowMode mode) { UiLayout::Change(_overflow, mode); }

    // The laid-out text, set up for the rectangle as last drawn (for
    // per-character access); Refresh() sets it up for the current one.
    RichText& GetRichText();
    void Refresh();

    void Populate(const UiMeshContext& context) override;
    // Unbounded width, one line per paragraph, in canvas units.
    glm::vec2 PreferredSize() override;
    // Wrapped at `width` canvas units.
    float PreferredHeight(float width);

private:
    void Configure(RichText& text, float pixelScale, glm::vec2 box) const;
    void PopulateMoving(const UiMeshContext& context, float alpha);

    std::unique_ptr<RichText> _rich;
    // One unbounded and one wrapped, so that the layout's width and height
    // passes each find theirs already laid out.
    std::unique_ptr<RichText> _measure;
    std::unique_ptr<RichText> _measureWrapped;
    std::string _text;
    std::string _language = "en";
    std::optional<FontFace> _face;
    float _fontSize = 24;
    TextAlignment _alignment = TextAlignment::Left;
    TextVerticalAlignment _verticalAlignment = TextVerticalAlignment::Top;
    bool _wordWrap = true;
    TextOverflowMode _overflow = TextOverflowMode::Overflow;
    float _lineSpacing = 1;

    glm::vec2 _lastBox{0, 0};
    float _lastScale = 1;
    std::shared_ptr<Texture> _picture;
    std::uint64_t _pictureVersion = ~std::uint64_t{0};
    // The still picture and its character slices, for a text in motion.
    std::shared_ptr<Texture> _still;
    std::vector<TextRasterizer::Slice> _slices;
    std::uint64_t _stillVersion = ~std::uint64_t{0};
};

}  // namespace engine
