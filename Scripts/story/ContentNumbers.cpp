/*
 * Checks numbers from conversation content before the game uses them. Each method returns the
 * accepted value or, through Refuse, logs the calling function's name with the reason and returns
 * nothing, so callers must test the result before changing state.
 */
#include "Scripts/story/ContentNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "Engine/Core/Log.h"

namespace {

void Refuse(std::string_view function, const std::string& what) {
    engine::Log::Error(std::string(function) + ": " + what + " refused; nothing changed");
}

}  // namespace

std::optional<std::int64_t> ContentNumbers::Whole(double value, std::string_view function) {
    if (!std::isfinite(value)) {
        Refuse(function, "an amount that is not a finite number");
        return std::nullopt;
    }
    // Truncating before the sign test lets -0.5 through as 0, while -1.5 becomes -1 and is
    // refused.
    double whole = std::trunc(value);
    if (whole < 0) {
        Refuse(function, "the negative amount " + std::to_string(value));
        return std::nullopt;
    }
    // 2^63 is the first double past the range; every double below it fits.
    if (whole >= 9223372036854775808.0) {
        Refuse(function, "the amount " + std::to_string(value) + " beyond the 64-bit range");
        return std::nullopt;
    }
    // Casting a double outside the target range is undefined behaviour; the tests above rule that
    // out.
    return static_cast<std::int64_t>(whole);
}

std::optional<std::int64_t> ContentNumbers::WholeText(std::string_view text, std::string_view function) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and still reports success: "12abc"
    // gives 12 with `end` at the "a". Only `end` at the end of the text proves that all of it was
    // read.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Refuse(function, "the text \"" + std::string(text) + "\" that is not a whole number");
        return std::nullopt;
    }
    if (value < 0) {
        Refuse(function, "the negative amount " + std::string(text));
        return std::nullopt;
    }
    return value;
}

std::optional<double> ContentNumbers::SecondsText(std::string_view text, std::string_view function) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finiteness test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0) {
        Refuse(function, "the time \"" + std::string(text) + "\"");
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> ContentNumbers::Sum(std::int64_t a, std::int64_t b, std::string_view function) {
    std::int64_t sum = 0;
    // Signed overflow is undefined in plain C++, so the builtin detects it. The sign is not
    // checked: 3 and -5 give -2.
    if (__builtin_add_overflow(a, b, &sum)) {
        Refuse(function, "a result beyond the 64-bit range");
        return std::nullopt;
    }
    return sum;
}
