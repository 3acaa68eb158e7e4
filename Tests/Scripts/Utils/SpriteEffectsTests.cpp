/*
 * Checks sprite effect components on two levels: the values they compute or hand to a renderer,
 * and the pixels that come out of an off-screen render. Value tests step the engine and read the
 * component, the renderer or the image colour. Pixel tests first create a camera and its render
 * target, then take captures through Frame, which advances time by one step each. Positions in the
 * pixel tests follow from a scale of ten pixels to a unit with the world origin at the middle of
 * the target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Utils/ParticleEffectSort.h"
#include "Scripts/Utils/SpriteMultiply.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/SpriteWiggle.h"
#include "Scripts/Utils/UISpriteShaderProperties.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Pixel;

// An orthographic camera 4 units high (10 pixels a unit) over an off-screen
// target `width` pixels wide, looking along +z from z = -10.
engine::Camera* Camera(int width, Color background = Color::Black()) {
    // Null when the target cannot be created, which the callers assert on before drawing. An
    // orthographic size of 2 is half the view's height, so 4 units fill 40 pixels.
    if (!engine::Renderer::Current().CreateOffscreen(width, 40)) return nullptr;
    GameObject* object = GameObject::Create("Camera");
    // The shadow test finds the camera again by this tag.
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor(background);
    return camera;
}

class SpriteEffects : public testing::Test {
protected:
    testing_support::TestEngine test;

    static std::shared_ptr<engine::Texture> Filled(int w, int h, Pixel pixel) {
        return std::make_shared<engine::Texture>(Image(w, h, pixel));
    }

    engine::SpriteRenderer* SpriteAt(glm::vec3 at, std::shared_ptr<engine::Texture> texture, glm::vec2 pivot,
                                     float ppu, std::shared_ptr<engine::Material> material = nullptr) {
        // The sprite covers its whole texture, and ppu sets its size: 4 texels at 4 per unit make
        // a sprite one unit wide. The material is shared, not copied, so differences between
        // sprites must come from their own properties.
        GameObject* object = GameObject::Create("Sprite");
        object->GetTransform().SetPosition(at);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::Sprite::Create(texture, {0, 0, texture->Width(), texture->Height()}, pivot, ppu));
        if (material) renderer->SetSharedMaterial(material);
        return renderer;
    }

    Image Frame() {
        // Components update in the step before the capture, so a change made just before the call
        // is in the picture, and fades or waves have moved on by one frame.
        test.engine.Step();
        return engine::Renderer::Current().CaptureScreen();
    }
};

// Centre of the lit columns of one screen row.
float InkCentre(const Image& image, int row) {
    float sum = 0;
    int count = 0;
    for (int x = 0; x < image.Width(); ++x) {
        // A pixel counts as lit when its red is above 128, which suits white sprites on black. A
        // row without ink gives -1, a value no column can have.
        if (image.GetPixel(x, row).r > 128) {
            sum += static_cast<float>(x);
            ++count;
        }
    }
    return count ? sum / static_cast<float>(count) : -1;
}

TEST_F(SpriteEffects, UVLimitsComeInTheOrderEachShaderReads) {
    // u from 0.25 to 0.5 and v from 0 to 1 of an 8 x 4 atlas.
    auto atlas = Filled(8, 4, Pixel{255, 255, 255, 255});
    GameObject* object = GameObject::Create("Part");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    // Two of eight columns starting at the third give u from 0.25 to 0.5; all four rows give v
    // from 0 to 1.
    renderer->SetSprite(engine::Sprite::Create(atlas, {2, 0, 2, 4}, {0.5f, 0.5f}, 4));
    auto* effects = object->AddComponent<SpriteShaderProperties>();
    auto* multiply = object->AddComponent<SpriteMultiply>();
    test.engine.Step();
    // One component packs v before u, the other u before v. Swapping either order would make its
    // shader cut out the wrong part of the atlas.
    EXPECT_EQ(effects->UVLimits(), glm::vec4(0, 1, 0.25f, 0.5f));
    // The default of -1 comes back only if the property was not set, so it cannot be mistaken for
    // real limits.
    EXPECT_EQ(renderer->PropertyVector("_UVLimits", glm::vec4(-1)), glm::vec4(0, 1, 0.25f, 0.5f));
    EXPECT_EQ(multiply->MinMax(), glm::vec4(0.25f, 0.5f, 0, 1));
    EXPECT_FALSE(renderer->Enabled()) << "no multiply sprite: the renderer stays off";
}

TEST_F(SpriteEffects, OutlineFadesInPulsesAndFadesOut) {
    GameObject* object = GameObject::Create("Pot");  // no sprite: fades and pulses all the same
    auto* effects = object->AddComponent<SpriteShaderProperties>();
    test.engine.Step();
    const Color base = effects->OutlineColour1;

    effects->EnableOutline();
    // Half of the 0.3 s fade. The bounds on alpha are loose, so the test does not tie the fade to
    // one easing curve.
    test.engine.StepSeconds(0.15);
    EXPECT_TRUE(effects->Outline().FadingIn());
    float halfway = effects->OutlineColour().a;
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 1);
    test.engine.StepSeconds(0.2);
    EXPECT_TRUE(effects->Outline().Pulsing());
    // Brings the time since enabling to 1.3 s: 0.3 s of fade and one full second of pulse. That is
    // the far end of the leg, where alpha is 0.8; another second leads back to 1.
    test.engine.StepSeconds(0.95);  // one leg of the pulse, eased in and out
    Color pulse = OutlineFader::PulseColour(base);
    EXPECT_NEAR(effects->OutlineColour().r, pulse.r, 0.02f);
    EXPECT_NEAR(effects->OutlineColour().a, 0.8f, 0.02f);
    test.engine.StepSeconds(1);
    EXPECT_NEAR(effects->OutlineColour().a, 1, 0.02f) << "and back";

    effects->DisableOutline();
    // Longer than a fade, so alpha must have reached exactly 0 and the pulse must have stopped.
    test.engine.StepSeconds(0.4);
    EXPECT_FALSE(effects->Outline().Pulsing());
    EXPECT_EQ(effects->OutlineColour().a, 0);
    EXPECT_EQ(effects->BoundsSize(), glm::vec4(0)) << "no sprite: the start values stay";
}

// A UI image is the outline itself: transparent until enabled, then the
// outline's colour, fading like a sprite's.
TEST_F(SpriteEffects, UIOutlineIsTheImagesColour) {
    GameObject* button = GameObject::Create("MapButton");
    button->AddComponent<engine::RectTransform>();
    auto* image = button->AddComponent<engine::UIImage>();
    auto* outline = button->AddComponent<UISpriteShaderProperties>();
    // Read before any step has run, so the image must turn transparent as soon as the component is
    // added, without a frame of its plain colour.
    EXPECT_EQ(image->GetColor().a, 0);
    outline->EnableOutline();
    test.engine.StepSeconds(0.31);
    EXPECT_NEAR(image->GetColor().a, 1, 0.01f) << "faded in; the pulse only begins";
    EXPECT_NEAR(image->GetColor().r, outline->OutlineColour1.r, 0.01f);
    outline->DisableOutline();
    test.engine.StepSeconds(0.31);
    EXPECT_EQ(image->GetColor().a, 0);
}

// Enabling again during the fade-out used to restart at alpha 0 and leave
// the fade-out running against the fade-in.
TEST_F(SpriteEffects, EnableDuringFadeOutGoesOnFromTheCurrentAlpha) {
    auto* effects = GameObject::Create("Pot")->AddComponent<SpriteShaderProperties>();
    effects->EnableOutline();
    test.engine.StepSeconds(0.5);
    effects->DisableOutline();
    // A third of the fade-out, so alpha is partway down. The two asserts make sure of that; at 0
    // or 1 the test would prove nothing.
    test.engine.StepSeconds(0.1);
    float reached = effects->OutlineColour().a;
    ASSERT_GT(reached, 0.1f);
    ASSERT_LT(reached, 0.95f);

    effects->EnableOutline();
    EXPECT_FALSE(effects->Outline().FadingOut());
    // Checked before a step: enabling must end the fade-out at once and keep the alpha it had
    // reached.
    EXPECT_FLOAT_EQ(effects->OutlineColour().a, reached);
    float last = reached;
    // 18 frames are 0.3 s, one full fade. A fade-out still running against the fade-in would show
    // as a frame where alpha drops; the small margin is for float rounding.
    for (int frame = 0; frame < 18; ++frame) {
        test.engine.Step();
        EXPECT_GE(effects->OutlineColour().a, last - 1e-6f) << "frame " << frame;
        last = effects->OutlineColour().a;
    }
    EXPECT_NEAR(last, 1, 1e-3f);
}

TEST_F(SpriteEffects, ParticleOrdersRoundHalvesToEven) {
    struct Case {
        float z;
        // The order is minus twice the rounded z. 2.5 rounds to 2 and gives -4, while 3.5 rounds
        // to 4 and gives -8; rounding halves away from zero would give -6 for the first.
        int order;
    } cases[] = {{2.5f, -4}, {3.5f, -8}, {-1.2f, 2}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(ParticleEffectSort::OrderFor(c.z), c.order) << c.z;
}

TEST_F(SpriteEffects, WiggleCyclesAndGuardsItsInput) {
    testing_support::LogCapture log;
    auto frame = engine::Sprite::Create(Filled(2, 2, Pixel{1, 2, 3, 255}), {0, 0, 2, 2});
    struct Case {
        const char* what;
        bool rendererSprite;
        float frequency;
        // Playing needs both the listed sprite and the renderer's own, and a frequency above 0.
        // The last two cases each take one of these away.
        bool plays;
    } cases[] = {{"one listed and the renderer's", true, 2, true},
                 {"one listed, none on the renderer", false, 2, false},
                 {"a frequency of 0", true, 0, false}};
    for (const auto& c : cases) {
        GameObject* object = GameObject::Create("Flag");
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        auto own = engine::Sprite::Create(Filled(2, 2, Pixel{9, 9, 9, 255}), {0, 0, 2, 2});
        if (c.rendererSprite) renderer->SetSprite(own);
        auto* wiggle = object->AddComponent<SpriteWiggle>();
        // The fields are filled in before the first step, when PlayOnAwake takes effect.
        wiggle->Sprites = {frame};
        wiggle->Frequency = c.frequency;
        wiggle->PlayOnAwake = true;
        test.engine.Step();
        EXPECT_EQ(wiggle->IsPlaying(), c.plays) << c.what;
        if (c.plays) {
            // Just past the longest first period, so the first change has happened. It shows the
            // renderer's own sprite, which takes index 0 ahead of the listed one; the next period
            // brings the listed one.
            test.engine.StepSeconds(0.56);  // one period of 0.5 to 0.55 s
            EXPECT_EQ(renderer->GetSprite(), own) << "index 0 first";
            test.engine.StepSeconds(0.55);
            EXPECT_EQ(renderer->GetSprite(), frame);
        }
        // Ends this case's object so that it does not go on wiggling during the next case.
        GameObject::Destroy(object);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "does not wiggle"));
}

TEST_F(SpriteEffects, SpriteChangedWithoutASpriteKeepsTheLimits) {
    testing_support::LogCapture log;
    auto* renderer = SpriteAt({0, 0, 0}, Filled(4, 4, Pixel{255, 255, 255, 255}), {0.5f, 0.5f}, 4);
    auto* effects = renderer->GetGameObject().AddComponent<SpriteShaderProperties>();
    test.engine.Step();
    glm::vec4 bounds = effects->BoundsSize();
    // The component has already measured a sprite, so the message now has to leave those values
    // alone instead of reading from a null sprite.
    renderer->SetSprite(nullptr);
    renderer->GetGameObject().SendMessage("SpriteChanged");
    EXPECT_EQ(effects->BoundsSize(), bounds);
    EXPECT_EQ(effects->UVLimits(), glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a sprite"));
}

TEST_F(SpriteEffects, OutlineInkOneTexelOutsideOnlyOnTheEnabledSprite) {
    ASSERT_NE(Camera(40), nullptr);
    auto shared = std::make_shared<engine::Material>("Outlined", engine::EffectOutline);
    auto white = Filled(4, 4, Pixel{255, 255, 255, 255});
    // Both sprites are one unit wide, from -1.5 to -0.5 and from 0.5 to 1.5. They share a
    // material, so an outline colour stored there would show on both.
    auto* left = SpriteAt({-1, 0, 0}, white, {0.5f, 0.5f}, 4, shared);
    auto* right = SpriteAt({1, 0, 0}, white, {0.5f, 0.5f}, 4, shared);
    auto* effects = left->GetGameObject().AddComponent<SpriteShaderProperties>();
    right->GetGameObject().AddComponent<SpriteShaderProperties>();
    auto at = [](const Image& image, float x) { return image.GetPixel(static_cast<int>(20 + x * 10), 20); };

    Image off = Frame();
    EXPECT_EQ(at(off, -1.62f), (Pixel{0, 0, 0, 255})) << "alpha 0 draws no outline";
    effects->EnableOutline();
    test.engine.StepSeconds(0.3);
    Image on = Frame();
    // One texel is 0.25 units, so the ring runs from -1.75 to -1.5. The sample at -1.62 falls
    // inside it, and the one at -1.8 just beyond.
    Pixel ring = at(on, -1.62f);  // a quarter unit (one texel) outside the left edge
    Pixel expected = Pixel::FromColor(effects->OutlineColour().WithAlpha(1));
    EXPECT_NEAR(ring.r, expected.r, 3);
    EXPECT_NEAR(ring.g, expected.g, 3);
    EXPECT_NEAR(ring.b, expected.b, 3);
    EXPECT_EQ(at(on, -1.8f), (Pixel{0, 0, 0, 255})) << "only one texel wide";
    EXPECT_EQ(at(on, 0.38f), (Pixel{0, 0, 0, 255})) << "the other sprite of the material has none";
}

TEST_F(SpriteEffects, WindMovesTheRowsAboveTheStillPartByTheExpectedAmount) {
    ASSERT_NE(Camera(120), nullptr);
    // 0.4 x 2 units, standing at x = pi/2 so the wave is at its crest whatever the time.
    auto* renderer = SpriteAt({1.5707963f, -1.5f, 0}, Filled(4, 20, Pixel{255, 255, 255, 255}), {0.5f, 0}, 10);
    auto* effects = renderer->GetGameObject().AddComponent<SpriteShaderProperties>();
    effects->WindIntensity = 1.25f;  // the top moves 1.25 x 0.4 units = 5 pixels
    // A speed of 0 takes time out of the wave, so the step inside each capture does not shift it.
    effects->WindSpeed = 0;
    // The lower half of the sprite stays still; the sway grows from there to the top.
    effects->WindSpriteRigidity = 0.5f;
    Image calm = Frame();
    ASSERT_FLOAT_EQ(renderer->PropertyFloat("_WindFactor", 0), 0.001f);
    // Rows count down from the top of the screen, so 16 is near the sprite's top and 33 near its
    // foot. Without wind both centres must agree.
    float still = InkCentre(calm, 16);
    EXPECT_NEAR(InkCentre(calm, 33), still, 0.01f) << "0.001 is no wind";

    effects->WindEnabled = true;
    effects->SpriteChanged();  // wind on: the factor becomes 1
    Image swaying = Frame();
    // The strip's pixels may fall half a pixel from the plain quad's copy:
    // the rows below the start of the sway are the measure.
    still = InkCentre(swaying, 33);
    EXPECT_NEAR(still, InkCentre(calm, 33), 1.0f);
    // Screen rows 15 to 34 hold the sprite; row r's middle is (35 - r - 0.5) / 20 of the way up.
    for (int row : {16, 20, 24}) {
        // Row 20 is 14.5 / 20 = 0.725 of the way up, 0.225 above the still half, so it should move
        // 5 x 0.225 / 0.5 = 2.25 pixels.
        float up = (35 - (row + 0.5f)) / 20;
        float expected = 5 * (up - 0.5f) / 0.5f;
        EXPECT_NEAR(InkCentre(swaying, row) - still, expected, 0.6f) << "row " << row;
    }
    // Row 26 is 0.425 of the way up, just under the point where the sway starts.
    EXPECT_NEAR(InkCentre(swaying, 26), still, 0.01f) << "still below _VStart";
}

TEST_F(SpriteEffects, ShadowInkFollowsItsPivot) {
    ASSERT_NE(Camera(60, Color::White()), nullptr);
    auto& camera = GameObject::FindWithTag("MainCamera")->GetTransform();
    // Raised and tilted down by 30 degrees, so that a shadow lying on the ground can be seen. The
    // camera does not turn sideways, so a unit along x is still ten pixels.
    camera.SetPosition({0, 6, -10});
    camera.SetEulerAngles({30, 0, 0});
    auto shadowed = std::make_shared<engine::Material>("Shadowed", engine::EffectShadow);
    auto* renderer = SpriteAt({0, 0, 0}, Filled(4, 4, Pixel{255, 255, 255, 255}), {0.5f, 0}, 4, shadowed);
    renderer->SetColor(Color(1, 1, 1, 0));  // the shadow alone
    auto* effects = renderer->GetGameObject().AddComponent<SpriteShaderProperties>();
    // Finds the leftmost and rightmost columns darker than the white background. With no dark
    // pixel it returns the width and -1, which the assert on the first capture catches.
    auto box = [](const Image& image) {
        int left = image.Width(), right = -1;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                if (image.GetPixel(x, y).r < 240) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::pair(left, right);
    };
    auto [left, right] = box(Frame());
    ASSERT_GE(right, left) << "a shadow is drawn";
    effects->ShadowPivot = {1, 0};
    effects->ShadowScale = {2, 1};
    // Hands the changed pivot and scale on to the renderer before the next capture.
    effects->MaterialUpdate();
    auto [movedLeft, movedRight] = box(Frame());
    float middle = (left + right) / 2.0f, movedMiddle = (movedLeft + movedRight) / 2.0f;
    EXPECT_NEAR(movedMiddle - middle, 10, 1.5f) << "one unit sideways";
    // The shadow's width is compared with its own earlier width, so the test needs no exact shadow
    // size, only that an x scale of 2 doubles it.
    EXPECT_NEAR(movedRight - movedLeft, 2 * (right - left), 2.5f) << "twice as wide";
}

TEST_F(SpriteEffects, MultipliedPixelsAreTheProduct) {
    ASSERT_NE(Camera(40), nullptr);
    auto multiplied = std::make_shared<engine::Material>("Painted", engine::EffectMultiply | engine::EffectUnlit);
    // The sprite is the right half of an atlas whose left half would show if the rectangle were wrong.
    Image atlasImage(8, 4, Pixel{0, 255, 0, 255});
    atlasImage.FillRect({4, 0, 4, 4}, Pixel{200, 100, 50, 255});
    auto atlas = std::make_shared<engine::Texture>(atlasImage);
    GameObject* object = GameObject::Create("Part");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::Create(atlas, {4, 0, 4, 4}, {0.5f, 0.5f}, 4));
    renderer->SetSharedMaterial(multiplied);
    auto* multiply = object->AddComponent<SpriteMultiply>();
    multiply->MultiplySprite = engine::Sprite::Create(Filled(2, 2, Pixel{128, 255, 51, 255}), {0, 0, 2, 2});
    // Setup happens during this first frame, and until then the renderer may be switched off. The
    // pixels are therefore read from the second capture.
    Image first = Frame();  // Init
    Image drawn = Frame();
    EXPECT_TRUE(renderer->Enabled());
    // All three points lie inside the sprite, which covers about pixels 15 to 24 each way, so the
    // background is not sampled.
    for (glm::ivec2 at : {glm::ivec2(16, 16), glm::ivec2(23, 23), glm::ivec2(20, 20)}) {
        Pixel p = drawn.GetPixel(at.x, at.y);
        // Each channel is the product over 255: red 200 x 128 / 255 is 100, green times 255 stays
        // 100, and blue 50 x 51 / 255 is 10. Green from the atlas's other half would give 255
        // there instead.
        EXPECT_NEAR(p.r, 200 * 128 / 255, 1);
        EXPECT_NEAR(p.g, 100, 1);
        EXPECT_NEAR(p.b, 50 * 51 / 255, 1);
    }
}

}  // namespace
