/*
 * Checks how lists such as "tomato:2,fireWood:1" are parsed, refused whole when malformed, shown
 * as 32-bit counts and written back as text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "Scripts/inventory/ItemCountList.h"
#include "Tests/Support/TestEngine.h"

using Entries = std::vector<ItemCountList::Entry>;

namespace {

TEST(ItemCountListTest, EntriesInOrderWithEmptyOnesDropped) {
    // Empty pieces between commas are skipped, so ",," gives an empty list and not a failure; a
    // count of 0 is kept as an entry.
    const std::pair<const char*, Entries> cases[] = {
        {"", {}},
        {",,", {}},
        {"a:1,,b:2", {{"a", 1}, {"b", 2}}},
        {"a:1,", {{"a", 1}}},
        {",a:1", {{"a", 1}}},
        {"tomato:2,fireWood:1", {{"tomato", 2}, {"fireWood", 1}}},
        {"clay:0", {{"clay", 0}}},
        {"clay:9223372036854775807", {{"clay", INT64_MAX}}},
    };
    for (const auto& [text, entries] : cases) {
        testing_support::LogCapture log;
        auto parsed = ItemCountList::Parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, entries) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << text;
    }
}

// A list that cannot be read must not become a smaller price.
TEST(ItemCountListTest, AMalformedEntryRefusesTheWholeList) {
    // Counts are bare digits: signs, spaces, fractions and values beyond 64 bits are refused. In
    // the last text tomato:2 reads well, yet nothing of it is returned.
    for (const char* text : {"tomato", "tomato:", ":2", "tomato:two", "tomato:-1", "tomato:+1", "tomato: 1",
                             " tomato:1", "tomato:1:2", "tomato:1.5", "tomato:99999999999999999999",
                             "tomato:2,fireWood"}) {
        testing_support::LogCapture log;
        EXPECT_EQ(ItemCountList::Parse(text, "herbPlanter"), std::nullopt) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "herbPlanter")) << text;
    }
}

TEST(ItemCountListTest, ShownCountsAreClampedTo32Bits) {
    EXPECT_EQ(ItemCountList::ShownQuantity(7), 7);
    // The low 32 bits of 2^40 are zero, so a plain narrowing would show 0; clamping gives
    // 2147483647.
    EXPECT_EQ(ItemCountList::ShownQuantity(std::int64_t{1} << 40), INT_MAX);
    EXPECT_EQ(ItemCountList::ShownQuantity(-(std::int64_t{1} << 40)), INT_MIN);
    EXPECT_EQ(ItemCountList::Format({{"tomato", 2}, {"fireWood", 1}}), "tomato:2,fireWood:1");
}

}  // namespace
