#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Terrain.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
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
    std::string change;
    // Sets the scene up and returns what to read (after a frame) and what to change.
    std::function<std::pair<std::function<float()>, std::function<void()>>(Camera&)> make;
};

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

TEST(FrameCache, KeptResultsFollowWhatTheyAreMadeFrom) {
    const std::vector<KeptResult> rows = {
        {"a parent moves", [](Camera& camera) {
             auto* parent = GameObject::Create("Parent");
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             sprite->GetTransform().SetParent(&parent->GetTransform());
             return std::pair{std::function<float()>([sprite, &camera] { return sprite->CachedBounds(camera).center.x; }),
                              std::function<void()>([parent] { parent->GetTransform().SetPosition({3, 0, 0}); })};
         }},
        {"the sprite is swapped", [](Camera& camera) {
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
             return std::pair{std::function<float()>([sprite, &camera] { return sprite->CachedBounds(camera).Size().y; }),
                              std::function<void()>([sprite] { sprite->SetSprite(Square(2)); })};
         }},
        {"the camera turns (upright sprites face it)", [](Camera& camera) {
             SpriteRenderer* sprite = SpriteAt({0, 0, 0});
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
             label->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
             return std::pair{std::function<float()>([rect] { return rect->Size().x; }),
                              std::function<void()>([label] { label->GetComponent<UIText>()->SetText("Tea for two"); })};
         }},
    };
    for (const KeptResult& row : rows) {
        SCOPED_TRACE(row.change);
        testing_support::TestEngine test;
        ASSERT_TRUE(Renderer::Current().CreateOffscreen(64, 64));
        UiSystem::Current().SetScreenSize({800, 600});
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 1, -10});
        Camera* camera = eye->AddComponent<Camera>();
        auto [read, change] = row.make(*camera);
        test.engine.StepFrames(2);
        float before = read();
        test.engine.Step();
        EXPECT_EQ(read(), before) << "kept while nothing changes";
        change();
        test.engine.Step();
        EXPECT_NE(read(), before);
    }
}

}  // namespace
}  // namespace engine
