#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/SphereCollider.h"
#include "Scripts/shell/InteractableItem.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using engine::GameObject;
using player_tests::Lines;
using player_tests::PlayerFixture;

// A usable object of the game's kind: it writes down what the player does.
class Lantern : public InteractableItem {
public:
    void OnPlayerEnter() override { log->push_back("enter"); }
    void OnPlayerExit() override { log->push_back("exit"); }
    void OnPlayerInteract() override { log->push_back("interact"); }
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
};

class Usable : public PlayerFixture {
protected:
    Usable() : PlayerFixture(engine::Platform::LinuxPlayer, false) {}

    void StandAt(glm::vec3 position) {
        playerObject->GetTransform().SetPosition(position);
        Frames(2);
    }
};

// Nothing in the content puts a usable object on the probe's layer: being one does.
TEST_F(Usable, AUsableObjectIsOnTheProbesLayerAndGetsTheThreeMessages) {
    GameObject* object = GameObject::Create("Lantern");
    object->GetTransform().SetPosition({2, 0, 0});
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* lantern = object->AddComponent<Lantern>();
    EXPECT_EQ(object->Layer(), engine::LayerMask::NameToLayer("Pickable"));

    StandAt({0.5f, 0, 0});
    Tap("<Keyboard>/e");
    StandAt({-10, 0, 0});
    EXPECT_EQ(*lantern->log, (Lines{"enter", "interact", "exit"}));
}

// The probe talks to the object that carries the collider it hits; a usable
// object whose collider sits on a child hears nothing.
TEST_F(Usable, AColliderOnAChildReachesNoUsableObject) {
    GameObject* object = GameObject::Create("Lantern");
    object->GetTransform().SetPosition({2, 0, 0});
    auto* lantern = object->AddComponent<Lantern>();
    GameObject* child = GameObject::Create("Glass");
    child->GetTransform().SetParent(&object->GetTransform(), false);
    child->SetLayer(InteractableItem::InteractionLayer);
    child->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);

    StandAt({0.5f, 0, 0});
    Tap("<Keyboard>/e");
    EXPECT_EQ(player->CurrentInteractable(), child);
    EXPECT_TRUE(lantern->log->empty());
}

}  // namespace
