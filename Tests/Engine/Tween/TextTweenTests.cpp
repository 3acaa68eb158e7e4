/*
 * Checks the paths that letters follow when they circle or shake, then runs such motions on a real
 * text. The path functions are plain calculations on a fraction of the loop, while the tweens need
 * a running engine, whose steps move them and write the result into the text's per-character
 * offset and alpha.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "Engine/Text/RichText.h"
#include "Engine/Tween/TextTweens.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::TextTweener;

TEST(TextTweenPaths, CirclePassesItsPointsAndShakeRestsAtTheLoopsEnds) {
    // All four fractions are multiples of one eighth, so they fall exactly on the circle's 8
    // points.
    for (float f : {0.0f, 0.25f, 0.5f, 0.625f}) {
        glm::vec3 p = TextTweener::CirclePoint(f, 2, 8);
        float angle = f * 6.2831853f;
        EXPECT_NEAR(p.x, 2 * std::cos(angle), 1e-4f) << f;
        EXPECT_NEAR(p.y, 2 * std::sin(angle), 1e-4f) << f;
    }
    // One sixteenth lies midway between two points. A straight line between them would give a
    // length of about 1.85, outside the tolerance, so the path has to be curved.
    EXPECT_NEAR(glm::length(TextTweener::CirclePoint(0.0625f, 2, 8)), 2, 0.05f) << "between points, near the circle";
    EXPECT_EQ(TextTweener::ShakePoint(0, 1, 20, 90, 3), glm::vec3(0));
    EXPECT_NEAR(glm::length(TextTweener::ShakePoint(0.999f, 1, 20, 90, 3)), 0, 0.05f);
    EXPECT_NEAR(glm::length(TextTweener::ShakePoint(0.05f, 1, 20, 90, 3)), 1, 1e-4f) << "a step at full strength";
}

// Circling is a fraction of the letter's height; a kill stops every motion
// while killing the fades leaves them.
TEST(TextTweens, CirclingScalesWithTheLetterAndKillsAreSelective) {
    testing_support::TestEngine test;
    engine::RichText text;
    text.SetFontSize(40);
    text.SetText("ab");
    TextTweener tweener(text);
    float height = text.Character(0)->height;
    ASSERT_GT(height, 0);
    tweener.CircleCharacter(0, 0.18f, 0.4);
    // The delay keeps the fade from starting before it is killed at 0.1 s. Without the kill it
    // would be under way at 1.1 s, and the alpha below 1.
    tweener.FadeCharacter(1, 0, 1).SetDelay(0.5);
    test.engine.StepSeconds(0.1);
    EXPECT_NEAR(glm::length(text.CharacterOffset(0)), 0.18f * height, 0.02f * height);
    tweener.KillColorTweens();
    test.engine.StepSeconds(1);
    EXPECT_EQ(text.CharacterAlpha(1), 1) << "the fade was stopped";
    glm::vec3 before = text.CharacterOffset(0);
    test.engine.StepSeconds(0.05);
    EXPECT_NE(text.CharacterOffset(0), before) << "the circling goes on";
    tweener.KillAll();
    // Read after the kill, so the test asks only that the letter stays still, wherever the kill
    // leaves it.
    before = text.CharacterOffset(0);
    test.engine.StepSeconds(0.1);
    EXPECT_EQ(text.CharacterOffset(0), before);
}

}  // namespace
