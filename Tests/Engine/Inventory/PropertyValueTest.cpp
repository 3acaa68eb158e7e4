/*
 * Pins down which kind a PropertyValue takes from the C++ type it is built from, and how two
 * values then compare. Integers and reals share one exact numeric order, while other kinds match
 * only their own.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Engine/Inventory/PropertyValue.h"

namespace engine {
namespace {

TEST(PropertyValue, KindFollowsTheCppTypeWritten) {
    EXPECT_EQ(PropertyValue(std::int32_t{7}).Type(), PropertyType::Integer);
    EXPECT_EQ(PropertyValue(std::int64_t{1} << 40).AsInteger(), std::int64_t{1} << 40);
    EXPECT_EQ(PropertyValue(std::uint16_t{3}).Type(), PropertyType::Integer);
    EXPECT_EQ(PropertyValue(0.5f).Type(), PropertyType::Real);
    EXPECT_EQ(PropertyValue(2.0).Type(), PropertyType::Real);
    EXPECT_EQ(PropertyValue(true).Type(), PropertyType::Bool);
    EXPECT_EQ(PropertyValue("text").Type(), PropertyType::Text) << "a literal must not decay to bool";
    EXPECT_EQ(PropertyValue::AssetAddress("UI/X.template").Type(), PropertyType::Asset);
    // AsReal is strict about the kind and gives nothing for an integer; AsNumber takes it and
    // converts.
    EXPECT_EQ(PropertyValue(7).AsReal(), std::nullopt);
    EXPECT_EQ(PropertyValue(7).AsNumber(), 7.0);
}

TEST(PropertyValue, NumbersCompareByValueAcrossKinds) {
    struct Case {
        PropertyValue a, b;
        bool equal, less;
    };
    constexpr std::int64_t twoTo53 = std::int64_t{1} << 53;
    // Converting both sides to double would break two rows: 2^53 + 1 would round to 2^53, and
    // INT64_MAX would round up to 2^63, making unequal values equal.
    const Case cases[] = {
        {3, 3.0, true, false},
        {3, 3.5, false, true},
        {-3, -3.5, false, false},
        {twoTo53 + 1, static_cast<double>(twoTo53), false, false},
        {static_cast<double>(twoTo53), twoTo53 + 1, false, true},
        {INT64_MAX, 9223372036854775808.0, false, true},
        {"b", "a", false, false},
        {false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.Describe() + " vs " + c.b.Describe());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a < c.b, c.less);
    }
}

TEST(PropertyValue, DifferentKindsNeverMatch) {
    EXPECT_NE(PropertyValue("1"), PropertyValue(1));
    EXPECT_NE(PropertyValue("UI/A"), PropertyValue::AssetAddress("UI/A"));
    EXPECT_NE(PropertyValue(true), PropertyValue(1));
    // Less-than is false both ways round, so values of mixed kinds have no order although they are
    // unequal.
    EXPECT_FALSE(PropertyValue("a") < PropertyValue(1));
    EXPECT_FALSE(PropertyValue(1) < PropertyValue("a"));
}

}  // namespace
}  // namespace engine
