/*
 * Draws small scenes into an offscreen target and compares captured pixels with expected colours,
 * covering draw order, materials, light, flips, masks, ground, lines, the overlay and reading the
 * screen back. Most tests place unit sprites made from one white texture, then ask for the pixel
 * at a world point, which steps the engine and captures the result. Sprites are centred on whole
 * or half units and probed well inside or outside their edges, so rounding at a border does not
 * decide a result. Changes made between two probes take effect in the frame that the second one
 * steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Core/Application.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteMask.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Terrain.h"
#include "Tests/Engine/Rendering/OffscreenCamera.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

// Counts the visibility messages its object receives.
class VisibilityProbe : public Component {
public:
    // Binds the message names to the two handlers, so the engine can reach them by name; the
    // strings must match the names the engine sends.
    static void Reflect(TypeBuilder& type) {
        type.Message("OnBecameVisible", &VisibilityProbe::Shown).Message("OnBecameInvisible", &VisibilityProbe::Hidden);
    }
    void Shown() { log.push_back("visible"); }
    void Hidden() { log.push_back("invisible"); }
    // Kept in order of arrival, so a test can check the sequence and spot repeated messages as
    // well as count them.
    std::vector<std::string> log;
};
TEATIME_COMPONENT_AS(engine::VisibilityProbe, VisibilityProbe);

// An orthographic camera 4 units high over a 40 x 40 target (10 pixels a
// unit, looking along +z from z = -10) and solid one-unit sprites.
class Drawing : public testing::Test {
protected:
    // Declared first, so it is constructed before the other members and destroyed after them; the
    // texture is released while the engine still exists.
    testing_support::TestEngine test;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> white;

    void SetUp() override {
        camera = MakeOffscreenCamera();
        ASSERT_NE(camera, nullptr);
        white = std::make_shared<Texture>(Image(4, 4, Pixel{255, 255, 255, 255}));
    }

    // Four texels at 4 texels a unit make a sprite one unit wide, reaching half a unit each way
    // from its position. The texture is white, so the tint alone decides the drawn colour. The
    // object belongs to the engine, and the returned pointer is good only while that object lives.
    SpriteRenderer* Square(const std::string& name, glm::vec3 position, Color color, int order = 0) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
        renderer->SetColor(color);
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // The drawn pixel at a world point on the z = 0 plane.
    Pixel Drawn(glm::vec2 world) {
        test.engine.Step();
        Image screen = Renderer::Current().CaptureScreen();
        // The world origin is at pixel (20, 20), and image rows count downwards, so y is
        // subtracted. For example, {-0.25, 0.25} gives 17.5 for both and is cut to pixel (17, 17).
        // The point must lie within 2 units of the centre to stay on the target.
        return screen.GetPixel(static_cast<int>(20 + world.x * 10), static_cast<int>(20 - world.y * 10));
    }
};

constexpr Pixel Red{255, 0, 0, 255};
constexpr Pixel Green{0, 255, 0, 255};
constexpr Pixel Blue{0, 0, 255, 255};
constexpr Pixel Black{0, 0, 0, 255};

// Content textures are drawn from halved images at a lower texture quality,
// so one-texel stripes blend; textures made in code keep every texel.
TEST_F(Drawing, TextureQualityHalvesContentTexturesOnly) {
    Image stripes(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) stripes.SetPixel(x, y, x % 2 == 0 ? Red : Blue);
    }
    auto content = std::make_shared<Texture>(stripes);
    content->SetFollowsTextureQuality(true);
    SpriteRenderer* square = Square("Stripes", {0, 0, 0}, Color::White());
    square->SetSprite(Sprite::Create(content, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
    auto& screen = Application::Screen();

    // The point -0.4 is pixel 16. The sprite starts at pixel 15 with 2.5 pixels to a texel, so
    // this is the first, red column.
    EXPECT_EQ(Drawn({-0.4f, 0}), Red) << "full resolution";
    screen.textureMipmapLimit = 1;
    Pixel blended = Drawn({-0.4f, 0});
    // Halving averages a red texel with its blue neighbour, so each channel comes to about half of
    // 255.
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
    // Asked for 9 halvings, a 4 x 4 image allows two: 4 to 2 to 1.
    EXPECT_EQ(content->ReductionFor(9), 2) << "never below one texel";

    // The limit is still 1 here, so the return to pure red comes from the flag alone.
    content->SetFollowsTextureQuality(false);
    EXPECT_EQ(Drawn({-0.4f, 0}), Red) << "made in code";
    // The limit is reached through Application and not held by the fixture, so it is put back for
    // whatever runs next.
    screen.textureMipmapLimit = 0;
}

TEST_F(Drawing, SortingOrderFirstThenFarthestFirst) {
    // The first number of each pair belongs to the red sprite A and the second to the green B. In
    // the second case A lies at depth 3 behind B at 1, so green is seen.
    struct Case {
        const char* what;
        float nearZ, farZ;
        int nearOrder, farOrder;
        Pixel seen;
    } cases[] = {
        {"same order: the nearer covers", 1, 3, 0, 0, Red},
        {"same order, swapped depths", 3, 1, 0, 0, Green},
        {"a higher order covers a nearer sprite", 1, 3, 0, 5, Green},
        {"negative orders sort too", 1, 3, -4, -2, Green},
    };
    for (const auto& c : cases) {
        auto* a = Square("A", {0, 0, c.nearZ}, Color(1, 0, 0, 1), c.nearOrder);
        // B is shifted by 0.2 and covers -0.3 to 0.7, while A covers -0.5 to 0.5. The probe at 0.1
        // lies in both, so the colour tells which was drawn last.
        auto* b = Square("B", {0.2f, 0, c.farZ}, Color(0, 1, 0, 1), c.farOrder);
        EXPECT_EQ(Drawn({0.1f, 0.1f}), c.seen) << c.what;
        GameObject::Destroy(&a->GetGameObject());
        GameObject::Destroy(&b->GetGameObject());
        // Lets the destroyed pair leave the scene before the next case adds its own two sprites.
        test.engine.Step();
    }
}

TEST_F(Drawing, PropertyBlocksOverrideWithoutTouchingTheSharedMaterial) {
    auto shared = std::make_shared<Material>("Shared");
    shared->SetMainColor(Color(1, 0, 0, 1));
    shared->SetFloat("_OutlineWidth", 2);
    auto* left = Square("Left", {-1, 0, 0}, Color::White());
    auto* right = Square("Right", {1, 0, 0}, Color::White());
    left->SetSharedMaterial(shared);
    right->SetSharedMaterial(shared);

    MaterialPropertyBlock block;
    // Setting a block replaces the renderer's whole set of overrides, so the pattern is to fetch
    // what is there, change it and hand it back, even when there is nothing yet.
    left->GetPropertyBlock(block);
    block.SetColor("_Color", Color(0, 0, 1, 1));
    left->SetPropertyBlock(block);

    EXPECT_EQ(Drawn({-1, 0}), Blue);
    EXPECT_EQ(Drawn({1, 0}), Red);
    EXPECT_EQ(shared->MainColor(), Color(1, 0, 0, 1));
    EXPECT_FALSE(right->HasPropertyBlock());

    // Read, change one value, write back: the earlier value survives.
    MaterialPropertyBlock again;
    left->GetPropertyBlock(again);
    again.SetFloat("_WindFactor", 1);
    left->SetPropertyBlock(again);
    EXPECT_EQ(left->PropertyColor("_Color", Color::Clear()), Color(0, 0, 1, 1));
    // The block has no outline width, so the value 2 comes from the shared material; the 0 passed
    // in is used only when neither has one.
    EXPECT_FLOAT_EQ(left->PropertyFloat("_OutlineWidth", 0), 2.0f);

    // A renderer's own material copy leaves the shared one and the others alone.
    right->GetMaterial()->SetMainColor(Color(0, 1, 0, 1));
    EXPECT_EQ(Drawn({1, 0}), Green);
    EXPECT_EQ(shared->MainColor(), Color(1, 0, 0, 1));
    // Asking the right renderer for its own material must not detach the left one, which still
    // points at the very same shared object.
    EXPECT_EQ(left->SharedMaterial(), shared);
}

TEST_F(Drawing, ColourAlphaAndLightsTint) {
    auto* square = Square("Square", {0, 0, 0}, Color(1, 1, 1, 0.5f));
    Pixel half = Drawn({0, 0});
    // White at half alpha over the black background gives about 128; the tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.b, half.r);

    square->SetColor(Color::White());
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color(1, 0.5f, 0.25f, 1));
    // The light's colour multiplies the white sprite channel by channel: 255 * 0.5 is about 128
    // and 255 * 0.25 about 64. Before the light was added, sprites showed their full colour.
    Pixel lit = Drawn({0, 0});
    EXPECT_EQ(lit.r, 255);
    EXPECT_NEAR(lit.g, 128, 2);
    EXPECT_NEAR(lit.b, 64, 2);

    auto unlit = std::make_shared<Material>("Unlit", EffectUnlit);
    square->SetSharedMaterial(unlit);
    // The light is still in the scene, so full white shows that the effect ignores it.
    EXPECT_EQ(Drawn({0, 0}), (Pixel{255, 255, 255, 255}));
}

TEST_F(Drawing, FlipMirrorsAboutThePivot) {
    // A sprite whose pivot is its left edge reaches right, or left when flipped.
    auto* square = Square("Square", {0, 0, 0}, Color(1, 0, 0, 1));
    // With the pivot on the left edge the sprite covers x from 0 to 1. Mirrored about that pivot
    // it covers -1 to 0, so the two probes swap; mirroring about its own middle would leave it
    // where it was.
    square->SetSprite(Sprite::Create(white, {0, 0, 4, 4}, {0, 0.5f}, 4));
    EXPECT_EQ(Drawn({0.5f, 0}), Red);
    EXPECT_EQ(Drawn({-0.5f, 0}), Black);
    square->SetFlipX(true);
    EXPECT_EQ(Drawn({-0.5f, 0}), Red);
    EXPECT_EQ(Drawn({0.5f, 0}), Black);
}

// Upright sprites before this camera are screen rectangles, drawn as scaled
// copies of their part of the sheet; flips mirror what is copied.
TEST_F(Drawing, FlippedSpritesCopyTheirOwnPartOfTheSheetMirrored) {
    constexpr Pixel White{255, 255, 255, 255}, Yellow{255, 255, 0, 255};
    // An 8 x 4 sheet: yellow on the left, the sprite's four quadrants on the right.
    Image sheet(8, 4, Yellow);
    for (int y = 0; y < 4; ++y) {
        // Row 0 is the top of the image, so red and green form the sprite's upper half. Yellow
        // fills the columns outside the sprite's rectangle and is expected nowhere: seeing it
        // would mean that a flip had mirrored the whole sheet instead of the sprite's part.
        for (int x = 4; x < 8; ++x) sheet.SetPixel(x, y, y < 2 ? (x < 6 ? Red : Green) : (x < 6 ? Blue : White));
    }
    auto* square = Square("Square", {0, 0, 0}, Color::White());
    square->SetSprite(Sprite::Create(std::make_shared<Texture>(sheet), {4, 0, 4, 4}, {0.5f, 0.5f}, 4));
    struct Case {
        bool flipX, flipY;
        Pixel topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {{false, false, Red, Green, Blue, White},
                          {true, false, Green, Red, White, Blue},
                          {false, true, Blue, White, Red, Green},
                          {true, true, White, Blue, Green, Red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << ", flipY " << c.flipY);
        square->SetFlipX(c.flipX);
        square->SetFlipY(c.flipY);
        // The sprite covers pixels 15 to 24, split at 20. Offsets of 0.25 read pixels 17 and 22,
        // near the middle of each quadrant.
        EXPECT_EQ(Drawn({-0.25f, 0.25f}), c.topLeft);
        EXPECT_EQ(Drawn({0.25f, 0.25f}), c.topRight);
        EXPECT_EQ(Drawn({-0.25f, -0.25f}), c.bottomLeft);
        EXPECT_EQ(Drawn({0.25f, -0.25f}), c.bottomRight);
    }
}

// Level ground before a camera that does not turn is drawn a row of texels
// at a time; turned, it is drawn cell by cell. Both show each cell's tile the
// right way round: its top row at the cell's far edge.
TEST(GroundDrawing, EachCellShowsItsTileTheRightWayRound) {
    constexpr Pixel Blue{0, 0, 255, 255}, White{255, 255, 255, 255};
    Image tile(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) tile.SetPixel(x, y, y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : White));
    }
    for (float yaw : {0.0f, 12.0f}) {
        SCOPED_TRACE(testing::Message() << "camera turned " << yaw << " degrees");
        // A new engine for each angle, so the earlier camera and ground are not in the second
        // picture.
        testing_support::TestEngine test;
        ASSERT_TRUE(Renderer::Current().CreateOffscreen(160, 120));
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform().SetPosition({2, 3, -3});
        eye->GetTransform().SetEulerAngles({35, yaw, 0});
        Camera* camera = eye->AddComponent<Camera>();
        auto* ground = GameObject::Create("Ground")->AddComponent<Terrain>();
        // Five heights a side make four cells a side, each one unit square; all 25 heights are
        // zero, which keeps the ground level.
        ground->SetHeights(5, 5, {1, 1}, std::vector<float>(25, 0.0f));
        ground->SetTexture(std::make_shared<Texture>(tile));
        test.engine.Step();
        Image screen = Renderer::Current().CaptureScreen();
        int checked = 0;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Quadrant centres: far left, far right, near left, near right.
                const std::pair<glm::vec2, Pixel> quadrants[] = {{{0.25f, 0.75f}, Red},
                                                                 {{0.75f, 0.75f}, Green},
                                                                 {{0.25f, 0.25f}, Blue},
                                                                 {{0.75f, 0.25f}, White}};
                for (const auto& [offset, colour] : quadrants) {
                    glm::vec3 at = camera->WorldToScreenPoint({column + offset.x, 0, row + offset.y});
                    // Projected points count y from the bottom while image rows count from the
                    // top, so y is turned over in the 120-pixel height: 0 becomes row 119.
                    int x = static_cast<int>(at.x), y = 119 - static_cast<int>(at.y);
                    if (x < 0 || x >= 160 || y < 0 || y >= 120) continue;
                    EXPECT_EQ(screen.GetPixel(x, y), colour) << "cell " << column << ", " << row;
                    ++checked;
                }
            }
        }
        // Points off the target are skipped above, so without this bound the test could pass
        // having compared nothing. Of 64 quadrants, at least 41 must be in view.
        EXPECT_GT(checked, 40);
    }
}

TEST_F(Drawing, MaskedSpritesShowOnlyInsideTheMask) {
    GameObject* frame = GameObject::Create("Frame");
    GameObject* maskObject = GameObject::Create("Mask");
    maskObject->GetTransform().SetParent(&frame->GetTransform());
    maskObject->GetTransform().SetPosition({-0.5f, 0, 0});
    maskObject->AddComponent<SpriteMask>()->SetSprite(Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
    auto* picture = Square("Picture", {0, 0, 0}, Color(0, 1, 0, 1));
    // Three units wide, the picture covers -1.5 to 1.5, and the mask covers -1 to 0. So -0.5 is
    // inside both, while 0.8 is on the picture but outside the mask and must stay black.
    picture->GetTransform().SetLocalScale({3, 1, 1});
    picture->GetTransform().SetParent(&frame->GetTransform());
    picture->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(Drawn({-0.5f, 0}), Green);
    EXPECT_EQ(Drawn({0.8f, 0}), Black);
    // Without a mask to show inside, nothing shows.
    GameObject::Destroy(maskObject);
    EXPECT_EQ(Drawn({-0.5f, 0}), Black);
}

TEST_F(Drawing, VisibilityHooksFollowTheCamera) {
    auto* square = Square("Square", {0, 0, 0}, Color::White());
    auto* probe = square->GetGameObject().AddComponent<VisibilityProbe>();
    test.engine.Step();
    EXPECT_TRUE(square->IsVisible());
    square->GetTransform().SetPosition({30, 0, 0});
    // Two frames pass out of view, yet the log expects a single "invisible": the message marks a
    // change and is not repeated each frame.
    test.engine.StepFrames(2);
    EXPECT_FALSE(square->IsVisible());
    square->GetTransform().SetPosition({0, 0, 0});
    test.engine.Step();
    // A camera that does not draw the layer does not see it either.
    square->GetGameObject().SetLayer(5);
    // Clears bit 5 and keeps the other layers. The square itself is still in front of the camera,
    // so only the mask can hide it.
    camera->SetCullingMask(~(1 << 5));
    test.engine.Step();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(Drawing, ReadsTheDrawnScreenClampedToIt) {
    Square("Square", {0, 0, 0}, Color(0, 0, 1, 1));
    test.engine.Step();
    // Screen rectangles count from the bottom left; this one hangs off the top right.
    Image part = Renderer::Current().ReadScreen({30, 30, 20, 20});
    EXPECT_EQ(part.Width(), 10);
    EXPECT_EQ(part.Height(), 10);
    EXPECT_TRUE(Renderer::Current().ReadScreen({50, 50, 10, 10}).Empty());

    auto texture = Texture::Create(10, 10);
    // This rectangle matches the 10 x 10 pixels the square covers, so the texture's middle must be
    // blue.
    ASSERT_TRUE(texture->ReadPixels({15, 15, 10, 10}, 0, 0));
    EXPECT_EQ(texture->GetImage().GetPixel(5, 5), Blue);
    auto bytes = texture->EncodeToPNG();
    std::string error;
    auto decoded = Texture::FromBytes(bytes, error);
    ASSERT_TRUE(decoded) << error;
    // PNG is lossless, so the colour must survive encoding and decoding exactly.
    EXPECT_EQ(decoded->GetImage().GetPixel(5, 5), Blue);
    std::vector<std::uint8_t> junk{1, 2, 3, 4};
    EXPECT_FALSE(Texture::FromBytes(junk, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(Drawing, LinesDrawAndBakeIntoAMesh) {
    GameObject* object = GameObject::Create("Line");
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{-1.5f, 0, 0}, {0, 0, 0}, {1.5f, 0, 0}});
    line->SetWidths(0.4f, 0.4f);
    line->SetColors(Color(0, 1, 0, 1), Color(0, 1, 0, 1));
    // The line reaches 0.2 above and below y = 0, so the probe at 0 is on it and the one at 0.5 is
    // clear of it.
    EXPECT_EQ(Drawn({1, 0}), Green);
    EXPECT_EQ(Drawn({1, 0.5f}), Black);
    line->SetWidthMultiplier(0);
    EXPECT_EQ(Drawn({1, 0}), Black);

    line->SetWidthMultiplier(1);
    Mesh mesh;
    line->BakeMesh(mesh);
    std::string why;
    EXPECT_TRUE(mesh.Validate(why)) << why;
    // Each of the three points gives two vertices, one on each side. Each of the two segments
    // gives two triangles, so there are 2 * 2 * 3 = 12 indices.
    EXPECT_EQ(mesh.VertexCount(), 6);
    EXPECT_EQ(mesh.Triangles().size(), 12u);
    EXPECT_NEAR(mesh.GetBounds().Size().y, 0.4f, 1e-4f);
}

TEST_F(Drawing, OverlayDrawsOverTheWorldInSubmissionOrder) {
    Square("Square", {0, 0, 0}, Color(1, 0, 0, 1));
    Renderer& renderer = Renderer::Current();
    bool submit = true;
    // The handler captures local variables by reference, so it must not run after this test body
    // has ended.
    auto subscription = renderer.BeforeCanvasesRender.Subscribe([&] {
        if (!submit) return;
        // Corners go bottom left, bottom right, top left, top right, and the positions below
        // follow the same order so that each one meets its own texture coordinate.
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        // Screen pixels from the top left: the left half, then the top left
        // quarter clipped to a 5 x 5 corner.
        const glm::vec2 left[4] = {{0, 40}, {20, 40}, {0, 0}, {20, 0}};
        renderer.Overlay().AddQuad(nullptr, left, uv, Color32{0, 0, 255, 255});
        DrawOptions clipped;
        clipped.clip = PixelRect{0, 0, 5, 5};
        // Same quad as before, but clipped. Green at (2, 2) shows that the later quad covers the
        // earlier one, and blue at (8, 8) that the clip held.
        renderer.Overlay().AddQuad(nullptr, left, uv, Color32{0, 255, 0, 255}, clipped);
    });
    test.engine.Step();
    Image screen = renderer.CaptureScreen();
    EXPECT_EQ(screen.GetPixel(18, 20), Blue);   // over the sprite
    EXPECT_EQ(screen.GetPixel(22, 20), Red);    // the sprite beside it
    EXPECT_EQ(screen.GetPixel(2, 2), Green);
    EXPECT_EQ(screen.GetPixel(8, 8), Blue);
    // Out-of-range indices drop the draw.
    RenderVertex vertices[3];
    const int indices[3] = {0, 1, 3};
    // Three vertices allow indices 0 to 2, so the 3 makes the whole call fail.
    EXPECT_FALSE(renderer.Overlay().AddTriangles(nullptr, vertices, indices));
    // The overlay is drawn once: the next frame shows the world again.
    submit = false;
    // This reads pixel 18 of row 20, which was blue under the overlay a frame ago.
    EXPECT_EQ(Drawn({-0.2f, 0}), Red);
}

}  // namespace
}  // namespace engine
