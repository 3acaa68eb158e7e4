/*
 * Builds one inactive object for each row from a JSON node, clones it, activates the clone and
 * compares its component's fields with the JSON. The rows cover three engine types and the game's
 * Timer; a row holds the type name, the fields and the check to run on the clone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/ObjectBuilder.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Utils/Timer.h"
#include "Tests/Support/TestEngine.h"

namespace {

// A clone of an object built from content has every field the content set,
// for engine and game types alike. The original is inactive, as a template's
// hidden prototype is: it has not woken, so nothing it does on Awake helps.
TEST(ComponentClone, EveryDeclaredFieldReachesTheClone) {
    testing_support::TestEngine test;
    const std::string shadow = "Tests/Render/SpriteShadow.asset";
    struct Case {
        const char* type;
        nlohmann::json fields;
        std::function<void(engine::GameObject&)> check;
    };
    // A field lost in cloning would show its default, so a row proves something only where its
    // value differs from the default.
    std::vector<Case> cases{
        {"SpriteRenderer", {{"sortingOrder", 3}, {"material", shadow}},
         [&](engine::GameObject& clone) {
             auto* renderer = clone.GetComponent<engine::SpriteRenderer>();
             EXPECT_EQ(renderer->SortingOrder(), 3);
             EXPECT_EQ(renderer->SharedMaterial()->Name(), "SpriteShadow");
         }},
        {"UIText", {{"text", "Tea?"}, {"fontSize", 22}, {"color", "#336699"}},
         [](engine::GameObject& clone) {
             auto* text = clone.GetComponent<engine::UIText>();
             EXPECT_EQ(text->Text(), "Tea?");
             EXPECT_EQ(text->FontSize(), 22);
             // Blue is the last pair of #336699: 0x99 is 153, and 153 / 255 = 0.6.
             EXPECT_NEAR(text->GetColor().b, 0x99 / 255.0f, 1e-6);
         }},
        {"AudioSource", {{"volume", 0.25}, {"loop", true}, {"playOnAwake", false}},
         [](engine::GameObject& clone) {
             auto* source = clone.GetComponent<engine::AudioSource>();
             EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
             EXPECT_TRUE(source->Loop());
             EXPECT_FALSE(source->PlayOnAwake());
         }},
        {"Timer", {{"Seconds", 4}, {"ID", "kettle"}, {"DestroyOnComplete", true}},
         [](engine::GameObject& clone) {
             auto* timer = clone.GetComponent<Timer>();
             EXPECT_EQ(timer->Seconds, 4);
             EXPECT_EQ(timer->ID, "kettle");
             EXPECT_TRUE(timer->DestroyOnComplete);
         }},
    };
    for (auto& row : cases) {
        // Adds the type name to each failure in this round, since the rows share the lines below.
        SCOPED_TRACE(row.type);
        nlohmann::json node{{"name", "Prototype"},
                            {"active", false},
                            {"components", {{{"type", row.type}, {"fields", row.fields}}}}};
        engine::ObjectBuilder builder(test.engine.Assets(), "Tests/Prototype.template");
        engine::GameObject* original = builder.BuildTree(node, nullptr, test.engine.Scenes().ActiveScene());
        // A failed build stops the test here, before an incomplete original is cloned.
        ASSERT_TRUE(builder.Finish()) << builder.FirstError();

        engine::GameObject* clone = engine::GameObject::Instantiate(*original);
        // No frame is stepped after this, so the Timer's four seconds cannot run down and destroy
        // the clone before the check.
        clone->SetActive(true);
        row.check(*clone);
    }
}

}  // namespace
