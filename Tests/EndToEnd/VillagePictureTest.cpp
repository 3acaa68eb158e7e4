/*
 * Renders the village off screen and measures a tree's trunk in the picture. The fixture brings
 * the world to a settled state; the test then moves a tree, captures the screen with and without
 * its sprite, and takes the pixels that differ as the tree's. Comparing the outermost differing
 * pixels row by row shows whether the sides are vertical.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Tests/Support/TestEngine.h"

namespace {

constexpr int Width = 960;
constexpr int Height = 540;

bool Loaded(const std::string& name) {
    for (const std::string& loaded : engine::SceneManager::Current().LoadedSceneNames()) {
        if (loaded == name) return true;
    }
    return false;
}

// The village drawn off screen, straight after the opening has been swapped
// for it. The picture goes to $TEATIME_SCREENSHOT_DIR when it is set.
class VillagePicture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Renderer::Current().CreateOffscreen(Width, Height));
        auto& scenes = engine::SceneManager::Current();
        // The base scene brings in the opening by itself, so the swap has to wait until the
        // opening is loaded. The village is added on top to keep the base scene.
        scenes.LoadSceneAsync("Scenes/WorldBase");
        ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/Opening"); }));
        scenes.UnloadSceneAsync("Scenes/Opening");
        scenes.LoadSceneAsync("Scenes/World", engine::LoadSceneMode::Additive);
        ASSERT_TRUE(StepUntil([] { return Loaded("Scenes/World") && !Loaded("Scenes/Opening"); }));
        test.engine.StepSeconds(3);
    }
    // Gives up after 600 frames. It takes a plain function pointer, so a lambda passed here cannot
    // capture anything.
    bool StepUntil(bool (*done)()) {
        for (int frame = 0; frame < 600 && !done(); ++frame) test.engine.Step();
        return done();
    }

    testing_support::TestEngine test;
};

// Trees stand parallel to the screen: one moved to the screen's left edge
// keeps its trunk's sides vertical instead of leaning outwards.
TEST_F(VillagePicture, ATreeAtTheScreensEdgeHasAVerticalTrunk) {
    engine::GameObject* tree = engine::GameObject::Find("Tree");
    ASSERT_NE(tree, nullptr);
    auto* sprite = tree->GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(sprite && camera);
    engine::Ray ray = camera->ViewportPointToRay({0.06f, 0.3f, 0});
    ASSERT_LT(ray.direction.y, 0);
    // The point where the ray meets the ground at y = 0: from a height of 10 with a direction y of
    // -0.5 the distance is 20. The check above rules out a level or rising ray.
    glm::vec3 foot = ray.GetPoint(-ray.origin.y / ray.direction.y);
    tree->GetTransform().SetPosition(foot);
    test.engine.Step();
    engine::Image with = engine::Renderer::Current().CaptureScreen();
    if (const char* dir = std::getenv("TEATIME_SCREENSHOT_DIR"); dir && *dir) {
        engine::PngCodec::Save(with, std::string(dir) + "/village-tree-at-edge.png");
    }
    sprite->SetEnabled(false);
    test.engine.Step();
    engine::Image without = engine::Renderer::Current().CaptureScreen();

    // The trunk is the sprite's lowest 18 of 48 texel rows; rows from the top of the screen.
    glm::vec3 base = camera->WorldToScreenPoint(foot);
    glm::vec3 top = camera->WorldToScreenPoint(foot + camera->GetTransform().Up() * 3.0f);  // 48 px at 16 a unit
    // Screen points count y from the bottom, image rows from the top: y = 100 becomes row 439.
    int footRow = Height - 1 - static_cast<int>(base.y);
    int trunkRows = static_cast<int>((top.y - base.y) * 18 / 48);
    ASSERT_GT(trunkRows, 10);
    int left = -1, right = -1;
    // Two rows are left out at each end to stay clear of the trunk's borders. With the foot on row
    // 439 and 60 trunk rows, this scans rows 381 to 437.
    for (int row = footRow - trunkRows + 2; row <= footRow - 2; ++row) {
        int first = -1, last = -1;
        // A quarter of the width, 240 columns, is enough: the foot is placed at about column 57.
        for (int x = 0; x < Width / 4; ++x) {
            engine::Pixel a = with.GetPixel(x, row), b = without.GetPixel(x, row);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            if (first < 0) first = x;
            last = x;
        }
        ASSERT_GE(first, 0) << "no trunk on row " << row;
        // The first row scanned sets the sides that the other rows must match to the pixel.
        if (left < 0) {
            left = first;
            right = last;
        }
        EXPECT_EQ(first, left) << "the trunk's left side leans on row " << row;
        EXPECT_EQ(last, right) << "the trunk's right side leans on row " << row;
    }
}

}  // namespace
