/*
 * Checks how anchors, pivot, offsets and the parent's size combine into a rectangle, and how that
 * rectangle relates to the transform and to screen points. Tests set some of these values and read
 * the others back, in local units or as corners on the screen. On the 800 by 600 screen a
 * rectangle placed at (0, 0) under the canvas is centred on (400, 300), from which the expected
 * positions are worked out.
 */
#include <gtest/gtest.h>

#include "Engine/UI/RectTransformUtility.h"
#include "Tests/Engine/UI/UiFixture.h"

using namespace engine;

namespace uitest {
namespace {

class RectTransformTest : public UiTest {};

// The size is the parent's size times the span between the anchors, plus sizeDelta. The local
// rectangle then starts at minus pivot times size, since the pivot is its origin.
struct AnchorCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expectedLocal;    // relative to the child's pivot
    glm::vec2 expectedLowerLeft;  // on the screen
};

// The parent is 400 x 200 with its lower-left corner at (100, 100) of the screen.
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // For "stretched with margins" the size is 400 - 20 by 200 - 10, so 380 by 190, and half of
    // that around the parent's centre (300, 200) gives a lower-left corner of (110, 105). For
    // "stretched across the top" the upper edge is at 300 - 5 = 295, and 30 less is 265.
    const AnchorCase cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {250, 175}},
        {"lower-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {0, 0, 30, 40}, {110, 120}},
        {"upper-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {30, 40}, {-30, -40, 30, 40}, {460, 250}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {110, 105}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {-200, -30, 400, 30}, {100, 265}},
        {"anchors spanning the left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 200}, {100, 100}},
    };
    // The centre is at (400 - 100, 300 - 100) = (300, 200); taking off half the size gives the
    // corner at (100, 100).
    RectTransform* parent = Rect("Parent", nullptr, {-100, -100}, {400, 200});
    for (const auto& c : cases) {
        RectTransform* child = Rect(c.what, &parent->GetGameObject(), {0, 0}, {0, 0});
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(child->Rect(), c.expectedLocal) << c.what;
        auto corners = child->WorldCorners();
        EXPECT_FLOAT_EQ(corners[0].x, c.expectedLowerLeft.x) << c.what;
        EXPECT_FLOAT_EQ(corners[0].y, c.expectedLowerLeft.y) << c.what;
        EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, c.expectedLocal.width) << c.what;
        // Working out the layout must leave the value that was set as it was.
        EXPECT_EQ(child->AnchoredPosition(), c.anchoredPosition) << c.what;
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSizeAndKeepsItsOffsets) {
    RectTransform* parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* child = Rect("Child", &parent->GetGameObject(), {0, 0}, {0, 0});
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    // Offsets are measured from the anchors, here the parent's own corners: 10 and 20 inwards at
    // the lower left, 30 and 40 inwards at the upper right. That leaves 400 - 40 = 360 by 200 - 60
    // = 140.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->Rect().Size(), glm::vec2(360, 140));
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->Rect().Size(), glm::vec2(560, 240));
    EXPECT_EQ(child->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child->OffsetMax(), glm::vec2(-30, -40));
    auto corners = child->WorldCorners();
    // The enlarged parent has its lower-left corner at (400 - 300, 300 - 150) = (100, 150).
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(100 + 10, 150 + 20));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* child = Rect("Child", &parent->GetGameObject(), {0, 0}, {50, 50});
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetAnchoredPosition({25, -25});
    Transform& transform = child->GetTransform();
    // The anchor is the parent's upper-left corner, (-200, 100) from its centre, and the anchored
    // position is added to it.
    EXPECT_EQ(glm::vec2(transform.LocalPosition()), glm::vec2(-200 + 25, 100 - 25));
    transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(0, -60, 0));
    // A move made through the transform has to flow back into the anchored position: -25 - 60 =
    // -85. Otherwise the next sync would undo it.
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(25, -85));
    // The parent growing keeps the child at its corner, not at its old place.
    parent->SetSizeDelta({600, 200});
    // Brings the transform in line with the parent's new size before its position is read
    // directly. The corner is now at x = -300, so the child ends up at -275.
    child->Sync();
    EXPECT_EQ(glm::vec2(transform.LocalPosition()), glm::vec2(-300 + 25, 100 - 85));
}

TEST_F(RectTransformTest, InsetFromEachParentEdge) {
    RectTransform* parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* child = Rect("Child", &parent->GetGameObject(), {0, 0}, {10, 10});
    struct Case {
        RectTransform::Edge edge;
        float inset, size;
        int axis;
        float expectedLow;  // the child's lower (or left) edge in the parent's local space
    } cases[] = {{RectTransform::Edge::Left, 15, 60, 0, -200 + 15},
                 {RectTransform::Edge::Right, 15, 60, 0, 200 - 15 - 60},
                 {RectTransform::Edge::Top, 5, 30, 1, 100 - 5 - 30},
                 {RectTransform::Edge::Bottom, 5, 30, 1, -100 + 5}};
    // The same child goes through all four edges, so each call has to replace the anchors and size
    // an earlier one set on that axis.
    for (const auto& c : cases) {
        child->SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
        child->Sync();
        // The local position is where the pivot is, and Rect().Min() is the distance from there to
        // the low edge, so the sum does not depend on the pivot. For the right edge it is 200 - 15
        // - 60 = 125.
        float low = child->GetTransform().LocalPosition()[c.axis] + child->Rect().Min()[c.axis];
        EXPECT_FLOAT_EQ(low, c.expectedLow) << static_cast<int>(c.edge);
        EXPECT_FLOAT_EQ(child->Rect().Size()[c.axis], c.size);
    }
}

TEST_F(RectTransformTest, ScreenPointToLocalPointThroughScaleAndRotation) {
    canvas->SetScaleFactor(2);
    // The root fills the screen at half the pixels: 400 x 300 units.
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->Rect().Size(), glm::vec2(400, 300));
    RectTransform* panel = Rect("Panel", nullptr, {50, 0}, {100, 40});
    glm::vec2 local;
    // At scale 2 the panel's centre is 50 units, or 100 pixels, right of the middle, at (500,
    // 300). The point is 20 and 10 pixels away from it, so 10 and 5 units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {400 + 100 + 20, 300 + 10}, local));
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, 5);
    // Half the panel's width is 50 units, or 100 pixels: 90 is inside and 110 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {400 + 100 + 90, 300}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {400 + 100 + 110, 300}));
    // Turned a quarter about z, the panel's x runs up the screen.
    panel->GetTransform().SetLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {500, 300 + 60}, local));
    // 60 pixels up the screen are 30 units along the turned x axis. A tolerance is used from here
    // on because the rotation brings rounding.
    EXPECT_NEAR(local.x, 30, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    UiRect onScreen = RectTransformUtility::ScreenRect(*panel);
    // The panel is 200 by 80 pixels, and the quarter turn swaps width and height.
    EXPECT_NEAR(onScreen.width, 80, 1e-3);
    EXPECT_NEAR(onScreen.height, 200, 1e-3);
}

}  // namespace
}  // namespace uitest
