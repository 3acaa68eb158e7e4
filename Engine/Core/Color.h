/*
 * Holds a plain four-float colour with named constants, conversions to and from other colour
 * forms, and small operations that return a new colour and leave their operands alone.
 */
#pragma once

#include <cstdint>

namespace engine {

// A linear RGBA colour with components in 0..1.
struct Color {
    // FieldCodec<Color> fills these as an array starting at r, so they must stay adjacent and in
    // this order.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color FromRgba32(std::uint32_t rgba);
    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool TryParseHtml(const char* text, Color& out);
    std::uint32_t ToRgba32() const;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& from, const Color& to, float t);
    friend constexpr bool operator==(const Color&, const Color&) = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}  // namespace engine
