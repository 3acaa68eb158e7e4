#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Amounts and counts that conversation content hands the game. Content is
// outside input: a number that is not finite, is negative or does not fit a
// 64-bit whole number after truncation is refused with an error naming the
// function, and the caller changes nothing.
class ContentNumbers {
public:
    // Truncated toward zero; none (logged) when refused.
    static std::optional<std::int64_t> Whole(double value, std::string_view function);
    // A text that is a whole decimal number of zero or more and nothing
    // else ("12", not "12abc", " 12" or "1e3"); none (logged) otherwise.
    static std::optional<std::int64_t> WholeText(std::string_view text, std::string_view function);
    // A finite real of zero or more, the whole text read; none (logged) otherwise.
    static std::optional<double> SecondsText(std::string_view text, std::string_view function);
    // a + b, none (logged) when it leaves the 64-bit range.
    static std::optional<std::int64_t> Sum(std::int64_t a, std::int64_t b, std::string_view function);
};
