#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 decoding and the character classes that text layout needs. Invalid
// bytes decode as U+FFFD one byte at a time, so no input stalls a loop.
class Utf8 {
public:
    // Decodes the code point at `pos` and advances `pos` past it.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static void Append(std::string& out, char32_t codepoint);
    static std::size_t CountCodepoints(std::string_view text);
    // Well-formed UTF-8: no stray or missing continuation bytes, no overlong
    // forms, no surrogates, nothing past U+10FFFF.
    static bool IsValid(std::string_view text);

    // Byte ranges of user-perceived characters: a base with its combining
    // marks, and for Indic scripts a consonant joined through a virama to the
    // next (a conjunct is one character for layout and animation).
    struct Cluster {
        std::size_t offset = 0, length = 0;
        char32_t first = 0;
    };
    static std::vector<Cluster> Clusters(std::string_view text);

    static bool IsCombining(char32_t c);
    static bool IsVirama(char32_t c);
    static bool IsWhitespace(char32_t c);
    // Scripts written without spaces, where a line may break between any two
    // characters (Han, kana, full-width forms).
    static bool IsBreakAnywhere(char32_t c);
    // Punctuation that must not start a line, and that must not end one.
    static bool IsNoBreakBefore(char32_t c);
    static bool IsNoBreakAfter(char32_t c);
};

}  // namespace engine
