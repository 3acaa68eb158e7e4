/*
 * Converts colors between float channels in 0..1, packed 32-bit values with red in the top byte
 * and alpha in the lowest, and "#" hex text, which is parsed by way of the packed form.
 */
#include "Engine/Core/Color.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
std::uint32_t ToByte(float value) {
    // Adding 0.5 rounds to nearest before the cast cuts the fraction: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Color Color::FromRgba32(std::uint32_t rgba) {
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
            (rgba & 0xff) / 255.0f};
}

bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t length = std::strlen(text + 1);
    // Short forms such as "#fff" are refused; `out` stays untouched on every failure.
    if (length != 6 && length != 8) return false;
    std::uint32_t value = 0;
    for (size_t i = 1; i <= length; ++i) {
        int digit = HexDigit(text[i]);
        if (digit < 0) return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Six digits carry no alpha, so opaque is added: "#ff8000" becomes 0xff8000ff.
    if (length == 6) value = (value << 8) | 0xff;
    out = FromRgba32(value);
    return true;
}

std::uint32_t Color::ToRgba32() const { return (ToByte(r) << 24) | (ToByte(g) << 16) | (ToByte(b) << 8) | ToByte(a); }

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // Clamping keeps the result between the two colors: a t of 1.5 gives `to`.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace engine
