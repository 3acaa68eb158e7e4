/*
 * Checks easing curves against fixed values, at their two ends, and by name. The table drives the
 * first test; the second walks the enum itself, so it also covers curves at points the table
 * leaves out.
 */
#include <gtest/gtest.h>

#include "Engine/Tween/Easing.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values worked out by hand from the textbook formulas (back uses
// the overshoot 1.70158, bounce the 7.5625 / 2.75 parabolas).
const EaseCase easeCases[] = {
    {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.25f, 0.4375f},     {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutBack, 0.25f, 0.8174098f},  {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.75f, 1.0996818f}, {Ease::OutBounce, 0.25f, 0.4726563f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 0.8828125f},
};

TEST(Easing, MatchesTheStandardCurves) {
    for (const auto& c : easeCases) {
        // For example, OutBounce at 0.5 is 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
        // InBounce mirrors it to 0.234375, and InOutBounce at 0.25 is half of that, 0.1171875.
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    // The loop needs enum values without gaps and InOutBounce as the last one; a curve added after
    // it would not be tested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0), 0) << Easing::Name(ease);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1), 1) << Easing::Name(ease);
        // A point just before the end catches a curve that jumps to 1 only at the very last value.
        EXPECT_NEAR(Easing::Evaluate(ease, 0.999f), 1, 0.01f) << Easing::Name(ease);
    }
}

TEST(Easing, NamesReadInEitherSpelling) {
    EXPECT_EQ(Easing::FromName("out-back"), Ease::OutBack);
    EXPECT_EQ(Easing::FromName("OutBounce"), Ease::OutBounce);
    EXPECT_EQ(Easing::FromName("in-out-sine"), Ease::InOutSine);
    EXPECT_EQ(Easing::FromName("linear"), Ease::Linear);
    // Unknown and empty names give no value instead of a default curve.
    EXPECT_FALSE(Easing::FromName("out-elastic").has_value());
    EXPECT_FALSE(Easing::FromName("").has_value());
}

}  // namespace
}  // namespace engine
