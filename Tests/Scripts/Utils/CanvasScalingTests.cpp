/*
 * Checks two UI helpers over simulated frames: a canvas scaler driven by screen size and density,
 * and a scroller that moves a log to its bottom. The scaling tests change the screen, step once
 * and read the factor back from the canvas. The scroll test compares positions at set times,
 * because what matters there is where a restarted scroll begins.
 */
#include <gtest/gtest.h>

#include "Engine/UI/ScrollRect.h"
#include "Scripts/Utils/AutoScroller.h"
#include "Scripts/Utils/CustomCanvasScaler.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

class CanvasScaling : public uitest::UiTest {
protected:
    CustomCanvasScaler* scaler = nullptr;
    // Screen size and density must be set before the step, because the factor read from the canvas
    // is the one that frame computed.
    float Scaled(glm::vec2 screen, float dpi) {
        ui.SetScreenSize(screen);
        ui.SetScreenDpi(dpi);
        test.engine.Step(1.0 / 30);
        return canvas->ScaleFactor();
    }
};

// The factor grows with density and shrinks below the least width; it
// reaches the canvas before it is drawn and goes back to 1 on disable.
TEST_F(CanvasScaling, FactorFromDensityAndWidth) {
    scaler = canvasObject->AddComponent<CustomCanvasScaler>();
    // On the desktop 96 / 1920 adds 0.05 to 1. The narrow window gives 1 + 96 / 640 = 1.15, then
    // shrinks by 640 / 800 to 0.92.
    struct Case {
        const char* what;
        glm::vec2 screen;
        float dpi;
        float factor;
    } cases[] = {
        {"a dense phone", {2400, 1080}, 400, 1 + 400.0f / 2400},
        {"a desktop", {1920, 1080}, 96, 1.05f},
        {"a narrow window", {640, 480}, 96, 0.92f},
        {"a screen that does not say uses 200", {1280, 720}, 0, 1 + 200.0f / 1280},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Scaled(c.screen, c.dpi), c.factor, 1e-4f) << c.what;
        EXPECT_NEAR(scaler->scaleFactor(), c.factor, 1e-4f) << c.what;
    }
    EXPECT_EQ(scaler->ScreenDPI(), 200) << "the density of the last computation";

    scaler->SetBaseScale(0);
    EXPECT_EQ(scaler->BaseScale(), 0.1f) << "base scale floor";
    scaler->SetDPIFactor(0);
    EXPECT_EQ(scaler->DPIFactor(), 0.01f);
    EXPECT_EQ(Scaled({100, 100}, 96), 0.01f) << "the factor's floor";

    scaler->SetBaseScale(1);
    scaler->SetDPIFactor(1);
    // Same screen and same 0.92 as the narrow window above, so a least width of 0 must behave like
    // 800 instead of dividing by zero.
    scaler->MinScreenWidth = 0;
    testing_support::LogCapture log;
    EXPECT_NEAR(Scaled({640, 480}, 96), 0.92f, 1e-4f) << "a least width of 0 takes 800";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MinScreenWidth"));

    // No step follows, so the canvas must be reset by the disabling itself.
    scaler->SetEnabled(false);
    EXPECT_EQ(canvas->ScaleFactor(), 1);
}

TEST_F(CanvasScaling, WorldSpaceAndNestedCanvasesAreLeftAlone) {
    auto* nested = Rect("Nested", nullptr, {0, 0}, {100, 100})->GetGameObject().AddComponent<engine::Canvas>();
    nested->GetGameObject().AddComponent<CustomCanvasScaler>();
    auto* world = engine::GameObject::Create("WorldCanvas");
    world->AddComponent<engine::RectTransform>();
    auto* worldCanvas = world->AddComponent<engine::Canvas>();
    worldCanvas->SetRenderMode(engine::RenderMode::WorldSpace);
    world->AddComponent<CustomCanvasScaler>();
    // This screen gives about 1.17 on a scaled root canvas, so a factor of 1 shows that neither
    // scaler acted.
    Scaled({2400, 1080}, 400);
    EXPECT_EQ(worldCanvas->ScaleFactor(), 1);
    EXPECT_EQ(nested->ScaleFactor(), canvas->ScaleFactor()) << "a nested canvas takes its root's";
    EXPECT_EQ(canvas->ScaleFactor(), 1) << "the root carries no scaler";
}

// Two calls in a row: the second starts half a second from where the first
// had got to, so the view is not at the bottom when the first would be.
TEST_F(CanvasScaling, ScrollDownTwiceRestartsFromTheCurrentPosition) {
    auto* view = Box<engine::ScrollRect>("Log", nullptr, {0, 0}, {300, 200});
    auto* content = Rect("Content", &view->GetGameObject(), {0, 0}, {0, 600});
    // Anchored to the top edge and stretched across it, the 600 high content leaves 400 to scroll
    // in a 200 high view. Position 1 is the top and 0 the bottom.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    view->SetContent(content);
    view->SetHorizontal(false);
    view->GetGameObject().AddComponent<AutoScroller>();
    test.engine.Step(1.0 / 60);
    ASSERT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);

    EXPECT_TRUE(view->GetGameObject().SendMessage("ScrollDown")) << "a declared message";
    test.engine.StepSeconds(0.25, 1.0 / 60);
    const float halfway = view->VerticalNormalizedPosition();
    EXPECT_NEAR(halfway, 0.5f, 0.05f);
    view->GetGameObject().SendMessage("ScrollDown");
    // The first scroll alone would be at the bottom by now. The second began near 0.5 and has run
    // for half its time, so about 0.25 is left.
    test.engine.StepSeconds(0.25, 1.0 / 60);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), halfway / 2, 0.05f) << "linear from where it stood";
    test.engine.StepSeconds(0.3, 1.0 / 60);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0);
}

}  // namespace
