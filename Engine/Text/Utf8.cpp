/*
 * Decodes and encodes UTF-8 and sorts code points into the classes used for clustering and line
 * breaking. Next is the base of the reading side: IsValid, CountCodepoints and Clusters all loop
 * over it and depend on it moving forward by at least one byte per call. Clusters then applies the
 * combining, virama and consonant tests to group code points into characters. The functions keep
 * no state between calls, so the caller's position is the only thing carried along.
 */
#include "Engine/Text/Utf8.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Range {
    char32_t first, last;
};

// Marks that attach to the character before them, for the scripts the game
// ships (Latin with diacritics, Devanagari, Bengali) plus the generic blocks.
constexpr Range CombiningRanges[] = {
    {0x0300, 0x036F}, {0x0900, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963},
    {0x0981, 0x0983}, {0x09BC, 0x09BC}, {0x09BE, 0x09C4}, {0x09C7, 0x09C8}, {0x09CB, 0x09CD}, {0x09D7, 0x09D7},
    {0x09E2, 0x09E3}, {0x09FE, 0x09FE}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

// Both bounds of a range are inclusive, while `end` is one past the last range. The scan is
// linear, so the table needs no sorting.
bool InRanges(char32_t c, const Range* begin, const Range* end) {
    return std::any_of(begin, end, [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// Devanagari and Bengali consonants, the letters that Clusters may join to a preceding virama.
bool IsIndicConsonant(char32_t c) {
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F) || (c >= 0x0978 && c <= 0x097F) ||
           (c >= 0x0995 && c <= 0x09B9) || (c >= 0x09DC && c <= 0x09DF) || c == 0x09F0 || c == 0x09F1;
}

}  // namespace

// The caller must ensure pos < text.size(), since the lead byte is read without a check. For the
// bytes C3 A9 the lead gives 3, and shifting in 0x29 gives U+00E9.
char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead's high bits tell how many continuation bytes follow; -1 marks a byte that cannot
    // start a sequence, such as a stray continuation byte.
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // pos + extra is the index of the last byte needed, so a sequence cut off by the end of the
    // text is rejected before any read past it.
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return Replacement;
    }
    char32_t value = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is consumed, so the byte that broke the sequence is decoded on its own
            // next: C3 41 yields U+FFFD and then 'A'.
            ++pos;
            return Replacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Smallest value that needs each number of continuation bytes, indexed by `extra`. C0 80
    // decodes to 0, which is below 0x80, so it is refused as overlong.
    static constexpr char32_t Minimum[] = {0, 0x80, 0x800, 0x10000};
    if (value < Minimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += extra + 1;
    return value;
}

bool Utf8::IsValid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        // A real U+FFFD takes three bytes; an invalid sequence decodes as one.
        if (Next(text, pos) == Replacement && pos - start != 3) {
            return false;
        }
    }
    return true;
}

// Picks the shortest form for the value and writes six bits per continuation byte: U+20AC becomes
// E2 82 AC.
void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Each byte of an invalid sequence that Next rejects counts as one code point.
std::size_t Utf8::CountCodepoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
    return count;
}

std::vector<Utf8::Cluster> Utf8::Clusters(std::string_view text) {
    std::vector<Cluster> clusters;
    char32_t previous = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t c = Next(text, pos);
        // A virama is itself in the combining ranges, so it joins first and then lets the
        // following consonant join: U+0915, U+094D, U+0937 form one cluster of nine bytes. A mark
        // at the very start has nothing to attach to and opens its own cluster.
        bool joins = !clusters.empty() && (IsCombining(c) || (IsVirama(previous) && IsIndicConsonant(c)));
        // A newline always stands alone, and nothing attaches to one.
        if (joins && c != '\n' && clusters.back().first != '\n') {
            // Clusters cover the text without gaps, so extending the last one to the current
            // position takes in exactly the code point just read.
            clusters.back().length = pos - clusters.back().offset;
        } else {
            clusters.push_back({start, pos - start, c});
        }
        // Holds the last code point read, not the cluster's first, because the virama test looks
        // at the immediate neighbour.
        previous = c;
    }
    return clusters;
}

bool Utf8::IsCombining(char32_t c) { return InRanges(c, std::begin(CombiningRanges), std::end(CombiningRanges)); }

bool Utf8::IsVirama(char32_t c) { return c == 0x094D || c == 0x09CD; }

bool Utf8::IsWhitespace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000 || c == 0x00A0 || c == 0x2009 ||
           c == 0x200A || c == 0x2002 || c == 0x2003;
}

// These ranges also take in full-width punctuation. U+FF0C, for example, matches here and in
// IsNoBreakBefore, so a line breaker must ask the no-break tests too, or a comma could start a
// line.
bool Utf8::IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool Utf8::IsNoBreakBefore(char32_t c) {
    static constexpr char32_t Closing[] = {U'，', U'。', U'、', U'！', U'？', U'；', U'：', U'）', U'」', U'』',
                                           U'”',  U'’',  U'…',  U'》', U'〉', U'】', U'.',  U',',  U'!',  U'?',
                                           U';',  U':',  U')',  U']',  U'}',  U'%',  U'ー', U'～'};
    return std::find(std::begin(Closing), std::end(Closing), c) != std::end(Closing);
}

bool Utf8::IsNoBreakAfter(char32_t c) {
    static constexpr char32_t Opening[] = {U'（', U'「', U'『', U'“', U'‘', U'《', U'〈', U'【', U'(', U'[', U'{'};
    return std::find(std::begin(Opening), std::end(Opening), c) != std::end(Opening);
}

}  // namespace engine
