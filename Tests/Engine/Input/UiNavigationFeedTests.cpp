/*
 * Tests the feed that turns the game's actions into menu input: direction steps with repeat, and
 * submit, cancel, pointer and click flags. Keys and mouse are played through the script, each
 * system.Update() advances the feed by one frame, and the flags are read directly after it. Time
 * passes only through the value given to Update, so repeat timing is exact.
 */
#include <gtest/gtest.h>

#include "Engine/Input/UiNavigationFeed.h"
#include "InputFixture.h"

namespace engine::testing {
namespace {

class UiFeedTest : public InputTest {
protected:
    UiFeedTest() {
        StartWithKeyboardAndMouse();
        feed.Enable(&system);
    }
    // Declared before feed, which is built from the asset.
    std::shared_ptr<InputActionAsset> asset = GameControls();
    UiNavigationFeed feed{*asset};
};

TEST_F(UiFeedTest, HeldDirectionStepsOnceThenRepeats) {
    std::vector<glm::ivec2> steps;
    auto s = feed.OnMove.Subscribe([&](glm::ivec2 step) { steps.push_back(step); });
    script.Press("<Keyboard>/d");
    system.Update(0.1f);
    EXPECT_EQ(feed.MoveStep(), glm::ivec2(1, 0));
    // Still held: nothing until the repeat delay, then a step every interval.
    int frames = 0;
    // The press already gave step one. At 0.05 s a frame, the second comes at frame 10 and the
    // third at frame 12. The limit of 100 ends the loop if repeating fails.
    while (steps.size() < 3 && frames < 100) {
        system.Update(0.05f);
        ++frames;
    }
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(frames, 12) << "0.5 s to the first repeat, 0.1 s to the next";
    script.Release("<Keyboard>/d");
    script.Press("<Keyboard>/w");
    system.Update(0.05f);
    EXPECT_EQ(feed.MoveStep(), glm::ivec2(0, 1));
    script.Release("<Keyboard>/w");
    system.Update(0.05f);
    system.Update(1.0f);
    EXPECT_EQ(feed.MoveStep(), glm::ivec2(0, 0));
    // The fourth step is the one for w. Once the key is up, even a whole second adds no repeat.
    EXPECT_EQ(steps.size(), 4u);
}

TEST_F(UiFeedTest, SubmitCancelPointAndClickLastOneFrame) {
    script.Hold("<Keyboard>/enter", 1);
    script.MovePointer({40, 50});
    script.Press("<Mouse>/leftButton");
    system.Update();
    EXPECT_TRUE(feed.SubmitPressed());
    EXPECT_FALSE(feed.CancelPressed());
    EXPECT_TRUE(feed.PointerMoved());
    EXPECT_EQ(feed.PointerPosition(), glm::vec2(40, 50));
    EXPECT_TRUE(feed.ClickPressed());
    EXPECT_TRUE(feed.ClickHeld());
    script.Release("<Mouse>/leftButton");
    script.Hold("<Keyboard>/escape", 1);
    system.Update();
    EXPECT_FALSE(feed.SubmitPressed());
    EXPECT_TRUE(feed.CancelPressed());
    EXPECT_TRUE(feed.ClickReleased());
    EXPECT_FALSE(feed.ClickHeld());
    feed.Disable();
    script.Hold("<Keyboard>/enter", 1);
    system.Update();
    // A disabled feed no longer reacts, although the key press itself still happens in the system.
    EXPECT_FALSE(feed.SubmitPressed());
}

}  // namespace
}  // namespace engine::testing
