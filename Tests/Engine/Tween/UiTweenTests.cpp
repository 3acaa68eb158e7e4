#include <gtest/gtest.h>

#include "Engine/Tween/UiTweens.h"
#include "Tests/Engine/Tween/TweenTestSupport.h"

namespace engine {
namespace {

using testing::TweenTest;

// Stand-ins with the accessors of the drawing components.
struct Group : Object {
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    void Destroy() { MarkDestroyed(); }
};

// Without an alpha accessor of its own, a fade has to read the whole colour and write it back with
// a new alpha.
struct Sprite : Object {
    Color color = Color::White();
    Color GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
};

struct Rect : Object {
    glm::vec2 position{0}, size{100, 50};
    glm::vec2 AnchoredPosition() const { return position; }
    void SetAnchoredPosition(glm::vec2 p) { position = p; }
    glm::vec2 SizeDelta() const { return size; }
    void SetSizeDelta(glm::vec2 s) { size = s; }
};

struct Scroll : Object {
    glm::vec2 position{0, 1};
    glm::vec2 GetNormalizedPosition() const { return position; }
    void SetNormalizedPosition(glm::vec2 p) { position = p; }
    float VerticalNormalizedPosition() const { return position.y; }
    void SetVerticalNormalizedPosition(float v) { position.y = v; }
};

struct Lens : Object {
    float fov = 60, width = 0;
    float FieldOfView() const { return fov; }
    void SetFieldOfView(float f) { fov = f; }
    float WidthMultiplier() const { return width; }
    void SetWidthMultiplier(float w) { width = w; }
};

TEST_F(TweenTest, DrawingShortcutsReachTheirEnds) {
    Group group;
    Sprite sprite;
    Rect rect;
    Scroll scroll;
    Lens lens;
    UiTweens::Fade(group, 0, 1).SetEase(Ease::Linear);
    UiTweens::Fade(sprite, 0.5f, 1).SetEase(Ease::Linear);
    UiTweens::AnchorPos(rect, {10, 20}, 1).SetEase(Ease::Linear);
    // From replaces the current size of 100 by 50 as the start, so half way is 112.5 by 130 and
    // not 162.5 by 155.
    UiTweens::SizeDelta(rect, {225, 260}, 1).SetEase(Ease::Linear).From(glm::vec2(0, 0));
    UiTweens::VerticalNormalizedPos(scroll, 0, 1).SetEase(Ease::Linear);
    UiTweens::FieldOfView(lens, 40, 1).SetEase(Ease::Linear);
    UiTweens::WidthMultiplier(lens, 1, 1).SetEase(Ease::Linear);

    Step(0.5);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.75f);
    EXPECT_FLOAT_EQ(sprite.color.r, 1);  // a fade leaves the colour alone
    EXPECT_EQ(rect.position, glm::vec2(5, 10));
    EXPECT_EQ(rect.size, glm::vec2(112.5f, 130));
    EXPECT_FLOAT_EQ(scroll.position.y, 0.5f);
    EXPECT_FLOAT_EQ(lens.fov, 50);
    EXPECT_FLOAT_EQ(lens.width, 0.5f);

    // The fade still has half a second to run on the same sprite. The colour tween is newer and
    // writes later in the update, so its alpha of 0.75 stands.
    UiTweens::ColorTo(sprite, Color(0, 0, 0, 0.75f), 1).SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_FLOAT_EQ(sprite.color.r, 0.5f);
    Step(0.5);
    EXPECT_EQ(sprite.color, Color(0, 0, 0, 0.75f));
    EXPECT_EQ(rect.size, glm::vec2(225, 260));
}

TEST_F(TweenTest, DrawingShortcutDiesWithItsComponent) {
    Group group;
    Tween fade = UiTweens::Fade(group, 0, 1);
    Step(0.25);
    // Compared with what was last written, so the test does not depend on the default ease.
    float seen = group.alpha;
    group.Destroy();
    Step(0.25);
    EXPECT_FLOAT_EQ(group.alpha, seen);
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace engine
