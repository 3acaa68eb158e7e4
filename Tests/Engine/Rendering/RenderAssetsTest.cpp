/*
 * Loads textures, sprites and materials through their content addresses and reads atlases, curves
 * and gradients from JSON, then checks the values that result. The fixture starts an engine for
 * the loader and captures the log, since a failed load reports its reason there. Parsers called
 * directly give their reason through an error string or a FieldContext instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/FieldContext.h"
#include "Engine/Rendering/AnimationCurve.h"
#include "Engine/Rendering/Gradient.h"
#include "Engine/Rendering/RenderAssets.h"
#include "Engine/Rendering/SpriteAtlas.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

// Members are destroyed in reverse order, so the log capture ends before the engine it listens to
// goes away.
class RenderAssets : public testing::Test {
protected:
    testing_support::TestEngine test;
    testing_support::LogCapture log;
};

TEST_F(RenderAssets, PackedSpritesComeFromTheAtlasBesideTheTexture) {
    auto texture = AssetLoader::Current().Load<Texture>("Sprites/Rez.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->AtlasSprites().size(), 4u);

    // The name in brackets picks one packed sprite out of the texture at that address.
    auto sprite = AssetLoader::Current().Load<Sprite>("Sprites/Rez.png[walk_2]");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "walk_2");
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_EQ(sprite->Rect(), (PixelRect{32, 0, 16, 24}));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 16);
    // 16 x 24 pixels at 16 pixels per unit make 1 x 1.5 units. The pivot at (0.5, 0) is the local
    // origin, so the lower left corner lies at -0.5 * 1 across and 0 up.
    EXPECT_EQ(sprite->WorldSize(), glm::vec2(1.0f, 1.5f));
    EXPECT_EQ(sprite->LocalMin(), glm::vec2(-0.5f, 0.0f));
    // The third quarter of the sheet across, all of it up.
    auto uv = sprite->UV();
    // Corners 0 and 3 are opposite ones. The rectangle runs from x = 32 to 48 on a sheet 64 wide,
    // giving 32 / 64 = 0.5 and 48 / 64 = 0.75.
    EXPECT_FLOAT_EQ(uv[0].x, 0.5f);
    EXPECT_FLOAT_EQ(uv[3].x, 0.75f);
    EXPECT_FLOAT_EQ(uv[0].y, 0.0f);
    EXPECT_FLOAT_EQ(uv[3].y, 1.0f);

    // A plain address gives a sprite of the whole texture with the atlas's defaults.
    auto whole = LoadSpriteByAddress("Sprites/Tree.png");
    ASSERT_TRUE(whole);
    EXPECT_FLOAT_EQ(whole->PixelsPerUnit(), 16);
    EXPECT_EQ(whole->WorldSize(), glm::vec2(2.0f, 3.0f));
}

TEST_F(RenderAssets, MissingOrBrokenSpritesAreRefusedWithAReason) {
    EXPECT_FALSE(AssetLoader::Current().Load<Sprite>("Sprites/Rez.png[swim_0]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sprite \"swim_0\""));
    // A broken atlas is left out; the texture still loads.
    auto texture = AssetLoader::Current().Load<Texture>("Tests/Render/BadRect.png");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->AtlasSprites().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not inside the 16 x 16 texture"));

    // Each case pairs an atlas with a fragment its error must contain, for a 16 x 16 texture.
    // Among the large numbers, 4294967296 is 2^32 and would wrap to 0 in 32 bits, and 1500000000 +
    // 1500000000 exceeds the largest int, 2147483647. The sum 12 + 999999999 still fits, so that
    // case must fail on the bounds instead.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"sprites": {}})", "list \"sprites\""},
        {R"({"sprites": [{"rect": [0, 0, 4, 4]}]})", "needs a \"name\""},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4]}]})", "[x, y, width, height]"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 0, 4]}]})", "not inside"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4], "pixelsPerUnit": 0}]})", "above 0"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4]}, {"name": "a", "rect": [4, 0, 4, 4]}]})", "twice"},
        // Numbers past the range of int must not wrap into a rectangle inside the texture.
        {R"({"sprites": [{"name": "a", "rect": [4294967296, 0, 4, 4]}]})", "[x, y, width, height]"},
        {R"({"sprites": [{"name": "a", "rect": [1500000000, 0, 1500000000, 4]}]})", "[x, y, width, height]"},
        {R"({"sprites": [{"name": "a", "rect": [12, 0, 999999999, 4]}]})", "not inside"},
        {R"({"sprites": [{"name": "a", "rect": [-4, 0, 8, 4]}]})", "not inside"},
    };
    for (const auto& c : cases) {
        // Fresh outputs for every case keep one case's sprites or message from affecting the next.
        std::vector<SpriteDefinition> sprites;
        SpriteDefinition defaults;
        std::string error;
        EXPECT_FALSE(SpriteAtlas::Parse(nlohmann::json::parse(c.json), 16, 16, sprites, defaults, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(RenderAssets, MaterialsFromContentCarryEffectsAndProperties) {
    auto material = LoadMaterialByAddress("Tests/Render/Outline.asset");
    ASSERT_TRUE(material);
    EXPECT_TRUE(material->HasEffect(EffectOutline));
    EXPECT_TRUE(material->HasEffect(EffectShadow));
    EXPECT_FALSE(material->HasEffect(EffectMultiply));
    EXPECT_EQ(material->MainColor(), Color::White());
    EXPECT_EQ(material->GetVector("_Light"), glm::vec4(-4, 0.6f, 0, 0));
    // The alpha byte 0x60 is 96, so the expected value is 96 / 255, about 0.376.
    EXPECT_NEAR(material->GetColor("_ShadowColor").a, 0x60 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(material->GetFloat("_OutlineWidth"), 1);
    ASSERT_TRUE(material->MainTexture());
    EXPECT_EQ(material->MainTexture()->Width(), 16);
    // Loaded twice, it is the same shared material.
    EXPECT_EQ(LoadMaterialByAddress("Tests/Render/Outline.asset"), material);

    std::string error;
    EXPECT_FALSE(Material::Read(nlohmann::json::parse(R"({"effects": ["glow"]})"), "glow", error));
    EXPECT_NE(error.find("unknown material effect"), std::string::npos);
    // The digits after the hash are not hexadecimal, so the property must be refused rather than
    // read as some default colour.
    EXPECT_FALSE(Material::Read(nlohmann::json::parse(R"({"properties": {"_Color": "#zz"}})"), "bad", error));
    EXPECT_NE(error.find("not a colour"), std::string::npos);
}

TEST_F(RenderAssets, CurvesAndGradientsEvaluateAndReadFromContent) {
    FieldContext context("test");
    AnimationCurve curve;
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(nlohmann::json::parse("[[0, 0], [1, 2], [3, 2]]"), curve, context));
    // Between keys the value is linear, so 0.5 lies halfway from 0 to 2 and gives 1. Outside the
    // keys the nearest end value holds: 0 at -1 and 2 at 9.
    struct { float t, value; } points[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {2, 2}, {9, 2}};
    for (auto p : points) EXPECT_NEAR(curve.Evaluate(p.t), p.value, 1e-4f) << p.t;
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4f);
    // Easing in starts slower than a straight line, which would give 0.1 here; the midpoint alone
    // could not tell the two apart.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);

    Gradient gradient;
    ASSERT_TRUE(FieldCodec<Gradient>::Read(nlohmann::json::parse(R"({
        "colorKeys": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#ffffff"}],
        "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 0.5, "alpha": 0}]})"), gradient, context));
    // Colour and alpha have separate keys. At 0.25 the colour is a quarter of the way from black
    // to white, but alpha is halfway to its key at 0.5, so it is 0.5.
    Color middle = gradient.Evaluate(0.25f);
    EXPECT_NEAR(middle.r, 0.25f, 1e-3f);
    EXPECT_NEAR(middle.a, 0.5f, 1e-3f);
    // Past the last alpha key its value of 0 holds, although the colour keys go on to 1.
    EXPECT_NEAR(gradient.Evaluate(0.9f).a, 0.0f, 1e-3f);
    gradient.SetMode(GradientMode::Fixed);
    // Fixed mode does not blend: between the keys at 0 and 1 it takes the later key's colour,
    // white.
    EXPECT_EQ(gradient.Evaluate(0.25f).r, 1.0f);

    EXPECT_FALSE(FieldCodec<Gradient>::Read(nlohmann::json::parse(R"({"mode": "smooth"})"), gradient, context));
    EXPECT_FALSE(FieldCodec<AnimationCurve>::Read(nlohmann::json::parse("[[0]]"), curve, context));
    // All the reads share one context, so the count shows that the successful ones added no error
    // and the two refused ones added one each.
    EXPECT_EQ(context.Errors().size(), 2u);
}

}  // namespace
}  // namespace engine
