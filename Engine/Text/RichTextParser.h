#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Color.h"

namespace engine {

// The look a tag gives to the characters after it.
struct TextStyle {
    std::optional<Color> color;  // from <color>; none: the text's own colour
    float alpha = 1;             // from <alpha=#AA>
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    // From <size>: an absolute pixel size when set, otherwise a percentage of
    // the text's own size.
    std::optional<float> size;
    float sizePercent = 100;

    float ResolveSize(float baseSize) const { return size ? *size : baseSize * sizePercent / 100.0f; }
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A stretch of plain text in one style, or one inline sprite.
struct RichTextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;         // UTF-8, tags removed
    TextStyle style;
    int spriteIndex = -1;     // <sprite=N>, <sprite index=N>
    std::string spriteName;   // <sprite name="x">

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// Splits a rich text into runs. Tags the game uses are read; anything that is
// not one of them (an unknown name, a bad value, a lone "<") stays as literal
// text, so player-visible text is never silently eaten.
//
//   <b> <i> <s> <u>              bold, italic, strikethrough, underline
//   <color=#RRGGBB[AA]> <color=red> <#RRGGBB>   colour (also #RGB, #RGBA)
//   <alpha=#AA>                  alpha of the following text
//   <size=N> <size=Npx> <size=N%>  size in pixels, or percent of the text's size
//   <sprite=N> <sprite index=N> <sprite name="x"> <sprite name=x>
//   <br>                         line break
//   <noparse>...</noparse>       tags inside are text
//   </b> </i> </s> </u> </color> </alpha> </size>  closing; restore the outer value
class RichTextParser {
public:
    static std::vector<RichTextRun> Parse(std::string_view text);
    // The text as it reads without tags, sprites as U+FFFC.
    static std::string PlainText(std::string_view text);
    // A colour named in <color=name>.
    static std::optional<Color> NamedColor(std::string_view name);
};

}  // namespace engine
