/*
 * Checks that results kept between frames are renewed when one of their inputs changes. Each table
 * row supplies a function that builds a scene and returns two closures, one reading a single float
 * and one making the change. The loop at the end gives every row a fresh engine and camera, steps
 * until the value has settled, checks that an idle frame leaves it alone, then applies the change
 * and expects a different value one frame later. Rows marked headless run without a render target,
 * where culling has its own shortcut.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Terrain.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Engine/UI/UiSystem.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

// The frame keeps bounds, frustum tests and the UI layout while nothing they
// are made from changes; each row changes one input and expects the kept
// result to follow on the next frame.
struct KeptResult {
    // Names the row in the failure output.
    std::string change;
    // Sets the scene up and returns what to read (after a frame) and what to change.
    std::function<std::pair<std::function<float()>, std::function<void()>>(Camera&)> make;
    // Without a target nothing is drawn, and culling is skipped while nothing moved.
    bool headless = false;
};

// Turns visibility into 1 or 0 so that these rows fit the same float reader as those measuring
// sizes and positions. It reports the last culling result, so a frame has to run between a change
// and the next read.
std::function<float()> Seen(RendererComponent* renderer) {
    return [renderer] { return renderer->IsVisible() ? 1.0f : 0.0f; };
}

// A square sprite with the given side in world units: the texture is 4 pixels wide, so 4 / units
// pixels per unit gives, for units = 40, 0.1 pixels per unit and a side of 40. The pivot is at the
// middle of the bottom edge, so the sprite rises from its position instead of being centred on it.
std::shared_ptr<Sprite> Square(float units) {
    auto texture = std::make_shared<Texture>(Image(4, 4, Pixel{255, 255, 255, 255}));
    return Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.0f}, 4 / units);
}

SpriteRenderer* SpriteAt(glm::vec3 position, float units = 1) {
    auto* renderer = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    renderer->GetTransform().SetPosition(position);
    renderer->SetSprite(Square(units));
    return renderer;
}

// A child that a layout group stretches over its whole canvas.
RectTransform* StretchedChild(Canvas*& canvas) {
    // The canvas is handed back through the parameter because some rows change it and read the
    // child. The group controls the child's size and forces it to expand, so the child's width
    // follows the canvas's.
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
    auto* group = root->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControl(true, true);
    group->SetChildForceExpand(true, true);
    auto* child = GameObject::Create("Panel");
    child->GetTransform().SetParent(&root->GetTransform(), false);
    return child->AddComponent<RectTransform>();
}

TEST(FrameCache, KeptResultsFollowWhatTheyAreMadeFrom) {
    // The table is filled before any engine exists, so rows hold functions that build their scene
    // later, inside the loop, instead of ready-made objects.
    const std::vector<KeptResult> rows = {
        {"a parent moves", [](Camera& camera) {
             // The sprite's own local position stays the same; the change has to reach it through
             // the parent. Its centre goes from x = 0 to x = 3.
             auto* parent = GameObject::Create("Parent");
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             sprite->GetTransform().SetParent(&parent->GetTransform());
             return std::pair{std::function<float()>([sprite, &camera] { return sprite->CachedBounds(camera).center.x; }),
                              std::function<void()>([parent] { parent->GetTransform().SetPosition({3, 0, 0}); })};
         }},
        {"the sprite is swapped", [](Camera& camera) {
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             // The height goes from 1 to 2 while the transform stays untouched.
             return std::pair{std::function<float()>([sprite, &camera] { return sprite->CachedBounds(camera).Size().y; }),
                              std::function<void()>([sprite] { sprite->SetSprite(Square(2)); })};
         }},
        {"the camera turns (upright sprites face it)", [](Camera& camera) {
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             // Facing an unturned camera, the flat sprite has no depth. Turned by 40 degrees with
             // the camera, a width of 1 spans about sin 40 = 0.64 along z. The sprite's own
             // transform is not changed by the row.
             return std::pair{std::function<float()>([sprite, &camera] { return sprite->CachedBounds(camera).Size().z; }),
                              std::function<void()>([&camera] { camera.GetTransform().SetEulerAngles({0, 40, 0}); })};
         }},
        {"the camera moves away (the frustum test)", [](Camera& camera) {
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             return std::pair{std::function<float()>([sprite] { return sprite->IsVisible() ? 1.0f : 0.0f; }),
                              std::function<void()>([&camera] { camera.GetTransform().SetPosition({50, 0, -10}); })};
         }},
        {"the terrain's heights change", [](Camera& camera) {
             auto* terrain = GameObject::Create("Ground")->AddComponent<Terrain>();
             terrain->SetHeights(2, 2, {1, 1}, {0, 0, 0, 0});
             // The two calls differ in the last height alone, 0 against 2, so the grid's
             // dimensions cannot give the change away; the top of the bounds has to rise.
             return std::pair{std::function<float()>([terrain, &camera] { return terrain->CachedBounds(camera).Max().y; }),
                              std::function<void()>([terrain] { terrain->SetHeights(2, 2, {1, 1}, {0, 0, 0, 2}); })};
         }},
        {"a text changes (its fitted rectangle)", [](Camera&) {
             auto* canvas = GameObject::Create("Canvas");
             canvas->AddComponent<RectTransform>();
             canvas->AddComponent<Canvas>();
             auto* label = GameObject::Create("Label");
             label->GetTransform().SetParent(&canvas->GetTransform(), false);
             auto* rect = label->AddComponent<RectTransform>();
             label->AddComponent<UIText>()->SetText("Tea");
             // The fitter sets the label's width from the text's preferred width, so a new text
             // has to trigger a new layout for the rectangle to grow.
             label->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
             return std::pair{std::function<float()>([rect] { return rect->Size().x; }),
                              std::function<void()>([label] { label->GetComponent<UIText>()->SetText("Tea for two"); })};
         }},
        {"the canvas's scale factor changes (its children are laid out again)", [](Camera&) {
             Canvas* canvas = nullptr;
             RectTransform* child = StretchedChild(canvas);
             // At scale 1 the canvas is as wide as the screen, 800 units. At scale 2 the same
             // pixels make 400 units, and the child has to shrink with them.
             return std::pair{std::function<float()>([child] { return child->Size().x; }),
                              std::function<void()>([canvas] { canvas->SetScaleFactor(2); })};
         }},
        {"the screen grows", [](Camera&) {
             Canvas* canvas = nullptr;
             RectTransform* child = StretchedChild(canvas);
             // The height stays at 600; the width read here should go from 800 to 1000.
             return std::pair{std::function<float()>([child] { return child->Size().x; }),
                              std::function<void()>([] { UiSystem::Current().SetScreenSize({1000, 600}); })};
         }},
        {"a canvas is put under another (which becomes its root)", [](Camera&) {
             auto* outer = GameObject::Create("Outer");
             outer->AddComponent<RectTransform>();
             outer->AddComponent<Canvas>()->SetSortingOrder(7);
             auto* inner = GameObject::Create("Inner");
             inner->AddComponent<RectTransform>();
             Canvas* canvas = inner->AddComponent<Canvas>();
             // Once nested, a canvas reports its root's sorting order, 7 here, in place of its
             // own. Nothing is set on the inner canvas itself, so a remembered root would keep the
             // old answer.
             return std::pair{std::function<float()>([canvas] { return static_cast<float>(canvas->SortingOrder()); }),
                              std::function<void()>([inner, outer] {
                                  inner->GetTransform().SetParent(&outer->GetTransform(), false);
                              })};
         }},
        {"the outer canvas is disabled (the inner one is a root again)", [](Camera&) {
             auto* outer = GameObject::Create("Outer");
             outer->AddComponent<RectTransform>();
             Canvas* root = outer->AddComponent<Canvas>();
             auto* inner = GameObject::Create("Inner");
             inner->GetTransform().SetParent(&outer->GetTransform(), false);
             inner->AddComponent<RectTransform>();
             Canvas* canvas = inner->AddComponent<Canvas>();
             // The canvas component is disabled and its object stays active, so the hierarchy is
             // the same before and after. The reading goes from 0 to 1.
             return std::pair{std::function<float()>([canvas] { return canvas->IsRootCanvas() ? 1.0f : 0.0f; }),
                              std::function<void()>([root] { root->SetEnabled(false); })};
         }},
        {"headless: the sprite moves out of view", [](Camera&) {
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             return std::pair{Seen(sprite), std::function<void()>([sprite] {
                                  // The camera is at y = 1 and about 10 units away, so y = -40 is
                                  // far below its view.
                                  sprite->GetTransform().SetPosition({0, -40, 0});
                              })};
         }, true},
        {"headless: a sprite below the view is swapped for a tall one", [](Camera&) {
             // With a side of 1 the sprite ends at y = -29, out of view. With a side of 40 it
             // reaches from -30 up to 10, past the camera's height. Its position does not change,
             // so a check for moved transforms alone would miss this.
             SpriteRenderer* sprite = SpriteAt({0, -30, 0});
             return std::pair{Seen(sprite), std::function<void()>([sprite] { sprite->SetSprite(Square(40)); })};
         }, true},
        {"headless: a line's points leave the view", [](Camera&) {
             auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
             line->SetPositions({{0, 0, 0}, {1, 0, 0}});
             // The points move and the line's transform does not, so the new bounds have to count
             // as movement.
             return std::pair{Seen(line), std::function<void()>([line] {
                                  line->SetPositions({{0, -40, 0}, {1, -40, 0}});
                              })};
         }, true},
        {"headless: the camera turns away", [](Camera& camera) {
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             // Here the camera is what moves; the sprite's bounds stay valid but the visibility
             // does not.
             return std::pair{Seen(sprite), std::function<void()>([&camera] {
                                  camera.GetTransform().SetEulerAngles({0, 180, 0});
                              })};
         }, true},
        {"headless: the sprite goes to a layer the camera skips", [](Camera& camera) {
             // Clears bit 5 and leaves the other layers on. The mask is set before the first
             // frame, so the later layer change is the one thing that can hide the sprite, and it
             // moves nothing.
             camera.SetCullingMask(~(1 << 5));
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             return std::pair{Seen(sprite), std::function<void()>([sprite] { sprite->GetGameObject().SetLayer(5); })};
         }, true},
        {"headless: a second sprite is enabled in view", [](Camera&) {
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             // Disabled before the first frame, so the first reading is 0. Enabling it moves
             // nothing, yet it has to be tested against the view.
             sprite->SetEnabled(false);
             return std::pair{Seen(sprite), std::function<void()>([sprite] { sprite->SetEnabled(true); })};
         }, true},
    };
    for (const KeptResult& row : rows) {
        SCOPED_TRACE(row.change);
        // Created inside the loop, so no scene or kept result carries over from row to row. The
        // closures hold raw pointers and a camera reference into this scene and must not be used
        // after the iteration.
        testing_support::TestEngine test;
        // A failure here ends the whole test, so the remaining rows do not run.
        if (!row.headless) ASSERT_TRUE(Renderer::Current().CreateOffscreen(64, 64));
        UiSystem::Current().SetScreenSize({800, 600});
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        // Looking along +z from here, the camera has the origin in view, where most rows put their
        // sprite.
        eye->GetTransform().SetPosition({0, 1, -10});
        Camera* camera = eye->AddComponent<Camera>();
        auto [read, change] = row.make(*camera);
        // Lets the first results be made and kept before one is taken as the reference.
        test.engine.StepFrames(2);
        float before = read();
        test.engine.Step();
        // An exact comparison: a kept result must be identical, not merely close. It also shows
        // that the difference found below comes from the change and not from a value that drifts
        // by itself.
        EXPECT_EQ(read(), before) << "kept while nothing changes";
        change();
        test.engine.Step();
        // Checks that the value moved, not where to; the expected numbers are left to other tests.
        EXPECT_NE(read(), before);
    }
}

}  // namespace
}  // namespace engine
