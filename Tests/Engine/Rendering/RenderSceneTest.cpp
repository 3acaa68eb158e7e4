#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Terrain.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

constexpr int Width = 480;
constexpr int Height = 270;

// Draws the render test scene off screen and reads back its screenshot.
class RenderScene : public testing::Test {
protected:
    testing_support::TestEngine test;
    testing_support::TempFolder folder;
    Image shot;

    void SetUp() override {
        ASSERT_TRUE(Renderer::Current().CreateOffscreen(Width, Height));
        test.engine.Settings().AddScene("Tests/Render/RenderTest");
        bool loaded = false;
        SceneManager::Current().LoadSceneAsync("Tests/Render/RenderTest").OnCompleted([&] { loaded = true; });
        test.engine.StepFrames(3);
        ASSERT_TRUE(loaded);
        std::string path = folder.File("RenderTest.png");
        ASSERT_TRUE(Renderer::Current().SaveScreenshot(path));
        if (const char* keep = std::getenv("TEATIME_KEEP_SCREENSHOT")) std::filesystem::copy_file(
            path, keep, std::filesystem::copy_options::overwrite_existing);
        std::ifstream file(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
        auto decoded = PngCodec::Decode(bytes);
        ASSERT_TRUE(decoded) << decoded.error;
        shot = std::move(*decoded.image);
    }

    // The screenshot's pixel under a world point.
    Pixel At(const glm::vec3& world) const {
        glm::vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }
    glm::vec3 PositionOf(const char* name) const { return GameObject::Find(name)->GetTransform().Position(); }
};

bool Near(Pixel p, int r, int g, int b, int tolerance = 24) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

testing::AssertionResult Looks(Pixel p, int r, int g, int b) {
    if (Near(p, r, g, b)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel is (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                                       << "), expected about (" << r << ", " << g << ", " << b << ")";
}

TEST_F(RenderScene, DrawsSkyGroundAndSpritesInDepthOrder) {
    ASSERT_EQ(shot.Width(), Width);
    ASSERT_EQ(shot.Height(), Height);
    // The sky is the camera's clear colour; the ground below the camera is grass.
    EXPECT_TRUE(Looks(shot.GetPixel(Width / 2, 2), 0x9f, 0xd3, 0xf0));
    EXPECT_GT(At({-5.5f, 0, -1.2f}).g, At({-5.5f, 0, -1.2f}).r);

    // Rez stands in front of the tree behind it: her tunic covers its trunk.
    glm::vec3 rez = PositionOf("Rez");
    EXPECT_TRUE(Looks(At(rez + glm::vec3(0, 0.75f, 0)), 0x2f, 0x9e, 0x8f));
    // The tree's crown shows above her head.
    glm::vec3 tree = PositionOf("Tree Behind Rez");
    Pixel crown = At(tree + glm::vec3(0, 2.0f, 0));
    EXPECT_GT(crown.g, crown.r + 30);
    EXPECT_GT(crown.g, crown.b + 30);
}

TEST_F(RenderScene, SpritesStandUprightOnTheGround) {
    // Feet on the ground: shoes just above the pivot, grass just below.
    glm::vec3 rez = PositionOf("Rez");
    EXPECT_TRUE(Looks(At(rez + glm::vec3(-0.15f, 0.06f, 0)), 0x2a, 0x20, 0x30));
    // The tree on the hill sits at the terrain's height there, its trunk
    // visible right above it.
    glm::vec3 hill = PositionOf("Tree On Hill");
    auto* terrain = GameObject::Find("Terrain")->GetComponent<Terrain>();
    EXPECT_NEAR(hill.y, terrain->HeightAt(hill.x, hill.z), 0.01f);
    EXPECT_GT(hill.y, 1.0f);
    EXPECT_TRUE(Looks(At(hill + glm::vec3(0, 0.4f, 0)), 0x6b, 0x44, 0x28));
}

TEST_F(RenderScene, DrawsTheMeshAndTheLine) {
    // The tent's apex colour blends down its faces; the rope is yellow.
    Pixel tent = At(PositionOf("Tent") + glm::vec3(0, 0.7f, -0.4f));
    EXPECT_GT(tent.r, 150);
    EXPECT_LT(tent.b, 110);
    Pixel rope = At({-5.5f, 0.45f, 0.3f});
    EXPECT_TRUE(Looks(rope, 0xf0, 0xd0, 0x40));
    EXPECT_GT(Renderer::Current().LastFrame().drawCalls, 0);
}

}  // namespace
}  // namespace engine
