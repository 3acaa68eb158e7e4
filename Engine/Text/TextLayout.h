#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Text/FontSet.h"
#include "Engine/Text/RichTextParser.h"
#include "Engine/Text/SpriteAsset.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };
// What happens to the characters that do not fit the box: drawn outside it,
// dropped, dropped after an ellipsis, or handed to a linked text.
enum class TextOverflowMode { Overflow, Truncate, Ellipsis, Linked };

struct TextLayoutSettings {
    std::string language = "en";
    std::optional<FontFace> face;  // replaces the language's face when set
    float fontSize = 32;           // pixels
    Color color = Color::White();
    float width = 0;               // box size in pixels; 0 is unbounded
    float height = 0;
    bool wordWrap = true;
    float lineSpacing = 1;         // multiple of the line height
    TextAlignment alignment = TextAlignment::Left;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Top;
    TextOverflowMode overflow = TextOverflowMode::Overflow;
};

// One character as laid out: a cluster of code points (a letter with its
// marks, an Indic conjunct) or one inline sprite. Positions are in pixels with
// the box's top-left corner at (0, 0) and y growing downwards.
struct TextCharacter {
    std::string text;            // UTF-8 of the cluster; empty for a sprite
    char32_t codepoint = 0;      // the cluster's first code point
    bool isSprite = false;
    bool isWhitespace = false;
    bool isNewline = false;
    int spriteIndex = -1;        // into the sprite asset; -1 when it has no such glyph
    TextStyle style;
    Color color;                 // from the tags and the text's colour
    Font* font = nullptr;
    bool laidOut = false;        // false before the first visible character and after the overflow
    int line = -1;
    float x = 0, y = 0, width = 0, height = 0;
    float baseline = 0;

    bool HasInk() const { return laidOut && !isWhitespace && !isNewline && width > 0; }
};

struct TextLine {
    int first = 0, end = 0;      // character range
    float x = 0, top = 0;
    float width = 0;             // without trailing spaces
    float height = 0;
    float ascent = 0, descent = 0;
    float baseline = 0;
};

// A stretch of one line in one font, shaped as a whole when drawn.
struct TextRunSpan {
    int first = 0, end = 0;
    int line = 0;
    Font* font = nullptr;
    float x = 0, baseline = 0;
};

struct TextEllipsis {
    std::string text;
    Font* font = nullptr;
    float x = 0, baseline = 0;
    Color color;
    int afterCharacter = -1;
};

class TextLayout {
public:
    static TextLayout Build(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings, FontSet& fonts,
                            const SpriteAsset* sprites, int firstCharacter = 0);

    const std::vector<TextCharacter>& Characters() const { return _characters; }
    const std::vector<TextLine>& Lines() const { return _lines; }
    const std::vector<TextRunSpan>& Runs() const { return _runs; }
    const std::optional<TextEllipsis>& Ellipsis() const { return _ellipsis; }
    int CharacterCount() const { return static_cast<int>(_characters.size()); }
    int FirstCharacter() const { return _firstCharacter; }
    // The first character that did not fit; CharacterCount() when all did.
    int FirstOverflowCharacter() const { return _firstOverflow; }
    bool Overflowed() const { return _firstOverflow < CharacterCount(); }
    // The box: the given size, or the content's where it was unbounded.
    float Width() const { return _width; }
    float Height() const { return _height; }
    float ContentHeight() const { return _contentHeight; }

private:
    friend class TextLayoutBuilder;

    std::vector<TextCharacter> _characters;
    std::vector<TextLine> _lines;
    std::vector<TextRunSpan> _runs;
    std::optional<TextEllipsis> _ellipsis;
    int _firstCharacter = 0;
    int _firstOverflow = 0;
    float _width = 0, _height = 0, _contentHeight = 0;
};

}  // namespace engine
