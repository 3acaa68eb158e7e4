/*
 * Runs particle systems, terrain, meshes and sprite effects through whole engine frames and judges
 * them by their reported state and by single pixels of the captured screen. The fixture supplies
 * the engine, a log capture and an offscreen camera, and its pixel helper steps the engine before
 * it reads, so property changes made beforehand show in the result. Several tests build on the
 * state left by their earlier steps, so the order of statements matters.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/Terrain.h"
#include "Tests/Engine/Rendering/OffscreenCamera.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

class RenderComponents : public testing::Test {
protected:
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    Camera* camera = nullptr;

    void SetUp() override {
        camera = MakeOffscreenCamera();
        ASSERT_NE(camera, nullptr);
    }
    // Steps one frame first, so every call also moves time on, and particles age by that frame.
    Pixel Centre() {
        test.engine.Step();
        return Renderer::Current().CaptureScreen().GetPixel(20, 20);
    }
};

TEST_F(RenderComponents, ParticlesPlayStopAndDieOut) {
    GameObject* object = GameObject::Create("Sparks");
    auto* particles = object->AddComponent<ParticleSystem>();
    EXPECT_TRUE(particles->IsPlaying());  // plays on awake by default
    // The system is already playing when the component is added, so it is stopped and cleared
    // before the fields are set; otherwise particles made with the defaults could be counted
    // below.
    particles->Stop(true);
    particles->StartLifetime = 0.5f;
    particles->EmissionRate = 20;
    particles->StartSpeed = 0;
    particles->StartSize = 1;
    particles->StartColor = Color(0, 1, 0, 1);
    auto* renderer = object->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    renderer->SetSortingOrder(7);

    test.engine.StepSeconds(0.5);
    EXPECT_EQ(particles->ParticleCount(), 0);
    particles->Play();
    test.engine.StepSeconds(0.4);
    EXPECT_TRUE(particles->IsPlaying());
    // At 20 a second, 0.4 seconds gives about 8 particles, and none has reached its 0.5 second
    // lifetime. The bound of 4 leaves room for how frames divide the time. With no speed they stay
    // at the centre, where the pixel is read.
    EXPECT_GT(particles->ParticleCount(), 4);
    EXPECT_EQ(Centre(), (Pixel{0, 255, 0, 255}));

    particles->Stop();
    EXPECT_FALSE(particles->IsEmitting());
    // Stopping without clearing lets live particles finish, and 0.6 seconds outlasts the 0.5
    // second lifetime of the youngest.
    test.engine.StepSeconds(0.6);
    EXPECT_EQ(particles->ParticleCount(), 0);
    EXPECT_TRUE(particles->IsStopped());

    particles->Burst = 5;
    particles->Play();
    // The burst is emitted inside Play itself, as no frame has been stepped yet.
    EXPECT_EQ(particles->ParticleCount(), 5);
    particles->Stop(true);
    EXPECT_EQ(particles->ParticleCount(), 0);

    // A one-shot system stops emitting at the end of its duration.
    particles->Loop = false;
    particles->Duration = 0.2f;
    particles->Burst = 0;
    particles->Play();
    test.engine.StepSeconds(0.3);
    EXPECT_FALSE(particles->IsEmitting());
}

TEST_F(RenderComponents, BadGridsAndMeshesDrawNothingAndSaySo) {
    GameObject* ground = GameObject::Create("Ground");
    auto* terrain = ground->AddComponent<Terrain>();
    EXPECT_EQ(terrain->SortingOrder(), -1000);
    // A 3 x 3 grid needs nine heights, and only three are given.
    EXPECT_FALSE(terrain->SetHeights(3, 3, {1, 1}, {0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "do not make a grid of 3 x 3"));
    EXPECT_TRUE(terrain->SetHeights(2, 2, {2, 2}, {0, 1, 2, 3}));
    ground->GetTransform().SetPosition({10, 5, 10});
    // Heights run along x first, then z, and the object's y of 5 is added. At (11, 11), the middle
    // of the 2-unit cell, the corners average 1.5, giving 6.5. Off the grid at (30, 0) the answer
    // is the object's own 5; clamping to the nearest corner would give 6.
    struct { float x, z, height; } samples[] = {{10, 10, 5}, {12, 10, 6}, {10, 12, 7}, {11, 11, 6.5f}, {30, 0, 5}};
    for (auto s : samples) EXPECT_NEAR(terrain->HeightAt(s.x, s.z), s.height, 1e-4f) << s.x << ", " << s.z;

    GameObject* object = GameObject::Create("Mesh");
    auto mesh = std::make_shared<Mesh>("Broken");
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 5});
    object->AddComponent<MeshFilter>()->SetMesh(mesh);
    object->AddComponent<MeshRenderer>();
    std::string why;
    EXPECT_FALSE(mesh->Validate(why));
    EXPECT_NE(why.find("index 5"), std::string::npos);
    EXPECT_EQ(Centre(), (Pixel{0, 0, 0, 255}));
    // The filter shares this mesh, so correcting it in place is enough for it to be drawn, with no
    // second SetMesh.
    mesh->SetTriangles({0, 1, 2});
    mesh->SetColors({Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1)});
    EXPECT_EQ(Centre(), (Pixel{255, 0, 0, 255}));
}

TEST_F(RenderComponents, OutlineAndMultiplyEffectsFollowTheirProperties) {
    auto white = std::make_shared<Texture>(Image(4, 4, Pixel{255, 255, 255, 255}));
    GameObject* object = GameObject::Create("Pot");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
    auto outlined = std::make_shared<Material>("Outlined", EffectOutline | EffectMultiply);
    sprite->SetSharedMaterial(outlined);
    // The sprite is one unit wide and ends at pixel 25, so only an outline can colour pixel 26.
    auto pixelJustOutside = [&] {
        test.engine.Step();
        return Renderer::Current().CaptureScreen().GetPixel(26, 20);  // 0.6 units right of centre
    };
    EXPECT_EQ(pixelJustOutside(), (Pixel{0, 0, 0, 255}));  // outline alpha 0: none
    MaterialPropertyBlock block;
    block.SetColor("_OutlineColor", Color(1, 1, 0, 1));
    block.SetFloat("_OutlineWidth", 1);
    sprite->SetPropertyBlock(block);
    EXPECT_EQ(pixelJustOutside(), (Pixel{255, 255, 0, 255}));
    // Multiplied by a blue texture, the white sprite turns blue.
    block.SetTexture("_MultiplyTex", std::make_shared<Texture>(Image(2, 2, Pixel{0, 0, 255, 255})));
    sprite->SetPropertyBlock(block);
    EXPECT_EQ(Centre(), (Pixel{0, 0, 255, 255}));
    // The multiplied result must not be written back into the source texture, which other sprites
    // may share.
    EXPECT_EQ(white->GetImage().GetPixel(1, 1), (Pixel{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine
