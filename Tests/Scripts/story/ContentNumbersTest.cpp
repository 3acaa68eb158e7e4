/*
 * Checks the three ways ContentNumbers turns outside values into numbers: whole amounts from text,
 * seconds from text, and Lua amounts cut to 64-bit integers. A refused value gives nullopt instead
 * of a number, and refused amounts are logged under the name passed in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/story/ContentNumbers.h"
#include "Tests/Support/TestEngine.h"

namespace {

// Numbers that conversation content writes as sequence texts ("GiveMoney",
// "TakeMoney", "StartTimer"): the whole text must be the number.
TEST(ContentNumbers, TextsParseWholeOrAreRefusedByName) {
    testing_support::LogCapture log;
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> whole = {
        {"30", 30}, {"0", 0}, {"9223372036854775807", INT64_MAX},
        {"", std::nullopt}, {"12abc", std::nullopt}, {" 12", std::nullopt}, {"1e3", std::nullopt},
        {"2.5", std::nullopt}, {"-3", std::nullopt}, {"9223372036854775808", std::nullopt},
    };
    for (const auto& [text, expected] : whole) {
        EXPECT_EQ(ContentNumbers::WholeText(text, "TakeMoney"), expected) << "\"" << text << "\"";
    }
    // Seven rows above expect nullopt, one error each. The count is read before the seconds loop,
    // whose refusals would raise it; a new refused row must raise the number.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TakeMoney"));

    const std::vector<std::pair<std::string, std::optional<double>>> seconds = {
        {"2.5", 2.5}, {"30", 30.0}, {"0", 0.0},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"-1", std::nullopt}, {"1.5s", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, expected] : seconds) {
        EXPECT_EQ(ContentNumbers::SecondsText(text, "StartTimer"), expected) << "\"" << text << "\"";
    }
    // Amounts from Lua: truncated toward zero; the edges of the 64-bit range.
    EXPECT_EQ(ContentNumbers::Whole(2.9, "AddMoney"), 2);
    EXPECT_EQ(ContentNumbers::Whole(-0.5, "AddMoney"), 0);
    // Doubles just below 2^63 lie 1024 apart, so this is the largest one that fits; the next is
    // 2^63 itself and is refused.
    EXPECT_EQ(ContentNumbers::Whole(9223372036854774784.0, "AddMoney"), 9223372036854774784);
    EXPECT_EQ(ContentNumbers::Whole(9223372036854775808.0, "AddMoney"), std::nullopt);
}

}  // namespace
