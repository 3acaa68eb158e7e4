#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/Utils/SpriteShaderProperties.h"
#include "Scripts/Utils/SpriteWiggle.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace shell_tests {
namespace {

class VillageEffects : public InTheGame {
protected:
    // An object of the village scene itself (the HUD's minimap has a "Well" too).
    static engine::GameObject* InVillage(const std::string& name) {
        engine::Scene* village = engine::SceneManager::Current().GetSceneByName("Scenes/World");
        if (!village) return nullptr;
        for (engine::GameObject* object : village->RootObjects()) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    }
};

// Walking up to the signpost lights its outline: it fades in, pulses while the
// player stands there and fades out when the player leaves. The trees sway
// and the flag waves meanwhile.
TEST_F(VillageEffects, TheNearestUsableObjectIsOutlinedWhileThePlayerIsThere) {
    ASSERT_TRUE(ContinueInTheVillage());
    ASSERT_NE(InVillage("Signpost"), nullptr);
    auto* sign = InVillage("Signpost")->GetComponent<SpriteShaderProperties>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->OutlineColour().a, 0);

    PlayerController::Instance()->Teleport({3, 0, -3.8f});
    ASSERT_TRUE(StepUntil([&] { return sign->Outline().FadingIn(); }, 1));
    ASSERT_TRUE(StepUntil([&] { return sign->Outline().Pulsing(); }, 0.5));
    test.engine.StepSeconds(0.9);
    EXPECT_LT(sign->OutlineColour().a, 0.9f) << "pulsing towards 0.8";
    Picture("VillageOutlinedSignpost.png", 0);

    PlayerController::Instance()->Teleport({-1, 0, -8});
    ASSERT_TRUE(StepUntil([&] { return sign->Outline().FadingOut(); }, 1));
    test.engine.StepSeconds(0.35);
    EXPECT_EQ(sign->OutlineColour().a, 0);

    auto* tree = InVillage("Tree")->GetComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(tree->PropertyFloat("_WindFactor", 0), 1) << "trees sway";
    EXPECT_GT(tree->PropertyFloat("_VStart", 0), 0) << "their trunks stay still";
    EXPECT_TRUE(InVillage("Flag")->GetComponent<SpriteWiggle>()->IsPlaying());
}

}  // namespace
}  // namespace shell_tests
