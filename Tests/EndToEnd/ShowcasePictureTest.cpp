#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Tests/Support/TestEngine.h"

using namespace engine;

namespace {

Pixel At(const Image& image, glm::vec2 screen) {
    return image.GetPixel(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
}

bool Near(Pixel p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p.r - r) < tolerance && std::abs(p.g - g) < tolerance && std::abs(p.b - b) < tolerance;
}

// The whole picture at once: the world (terrain, sprites at several depths, a
// mesh, a line) with a UI window in eight languages over it, drawn headless.
TEST(ShowcasePicture, WorldAndWindowDrawnTogether) {
    testing_support::TestEngine test;
    Application::Screen().width = 960;
    Application::Screen().height = 540;
    Renderer& renderer = Renderer::Current();
    ASSERT_TRUE(renderer.CreateOffscreen(960, 540));
    auto loaded = test.engine.Scenes().LoadSceneAsync("Tests/Render/RenderTest");
    test.engine.Step();
    ASSERT_TRUE(loaded.Result());
    GameObject* ui = test.engine.Assets().InstantiateNow("Tests/UI/UiTest.template");
    ASSERT_NE(ui, nullptr);
    // Without its backdrop the window stands over the world.
    ui->GetTransform().Find("Backdrop")->GetGameObject().SetActive(false);
    auto* window = ui->GetTransform().Find("Window")->GetGameObject().GetComponent<RectTransform>();
    ASSERT_NE(window, nullptr);
    window->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    window->SetAnchoredPosition({190, 110});
    test.engine.StepFrames(2);

    Image shot = renderer.CaptureScreen();
    std::string folder = testing_support::TempFolder().Path();
    if (const char* keep = std::getenv("TEATIME_SCREENSHOT_DIR")) folder = keep;
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(PngCodec::Save(shot, folder + "/Showcase.png"));

    // Sky at the top corner, grass at the bottom corner, the window's button in between.
    EXPECT_TRUE(Near(shot.GetPixel(4, 4), 0x9f, 0xd3, 0xf0)) << "sky";
    Pixel grass = shot.GetPixel(4, shot.Height() - 4);
    EXPECT_GT(grass.g, grass.r + 20) << "grass";
    auto* button = ui->GetTransform().Find("Window/Button")->GetGameObject().GetComponent<RectTransform>();
    ASSERT_NE(button, nullptr);
    UiRect area = RectTransformUtility::ScreenRect(*button);
    EXPECT_TRUE(Near(At(shot, {area.x + 3, area.y + 3}), 0xC0, 0x80, 0x40)) << "button";
}

}  // namespace
