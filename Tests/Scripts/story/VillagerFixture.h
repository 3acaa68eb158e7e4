#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Dialogue/ConversationActor.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Scripts/story/CharacterStatesObject.h"
#include "Scripts/story/NpcBehaviour.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Support/TestEngine.h"

namespace story_tests {

// A fresh engine with the game's dialogue database and a main camera at the
// origin looking along +z, so the screen shows x and y around (0, 0, 10).
class VillagerFixture : public testing::Test {
protected:
    VillagerFixture() {
        engine::GameObject* dialogue = engine::GameObject::Create("DialogueManager");
        EXPECT_TRUE(dialogue->AddComponent<engine::DialogueManager>()->LoadDatabase("Dialogue/Database.json"));
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
    }

    static CharacterStatesObject::State MakeState(std::string name, glm::vec3 position, std::string scene = {}) {
        CharacterStatesObject::State state;
        state.Name = std::move(name);
        state.WorldPosition = position;
        state.Scene = std::move(scene);
        return state;
    }

    // A point the camera sees at viewport (x, 0.5).
    glm::vec3 AtViewportX(float x) const { return camera->ViewportToWorldPoint({x, 0.5f, 10}); }

    // A villager object with a sprite, started, for the actor `actor`.
    NpcBehaviour* MakeVillager(const std::string& actor, std::shared_ptr<CharacterStatesObject> states) {
        engine::GameObject* object = engine::GameObject::Create(actor);
        object->AddComponent<engine::SpriteRenderer>();
        object->AddComponent<engine::ConversationActor>()->SetActorName(actor);
        auto* npc = object->AddComponent<NpcBehaviour>();
        npc->StatesObject = std::move(states);
        test.engine.StepFrames(1);
        return npc;
    }

    testing_support::LogCapture log;
    testing_support::TestEngine test;
    engine::Camera* camera = nullptr;
};

}  // namespace story_tests
