/*
 * Checks the HUD on a phone: a touch on a HUD element is a tap and does not steer, and the two
 * touch buttons show or hide with the control scheme, the blocking screens and the sleeping state.
 * The HUD is built after the player has already run its first frame, so the button test makes the
 * player refresh before it checks anything.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIImage.h"
#include "Scripts/shell/IInteractableUI.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace player_tests {
namespace {

using engine::GameObject;

// A HUD element a tap can use.
class Dial : public engine::Component, public IInteractableUI {
public:
    void OnPlayerEnter() override {}
    void OnPlayerExit() override {}
    void OnPlayerInteract() override { ++taps; }
    int taps = 0;
};

// A phone with the HUD: its two touch buttons and a dial in the bottom left corner.
class PlayerHud : public PlayerFixture {
protected:
    PlayerHud() : PlayerFixture(engine::Platform::Android) {
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        hud = GameObject::Create("HUD");
        hud->SetTag("UI/HUD");
        hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>();
        // The offsets point inwards from the anchored corner, so the signs change with the anchor.
        // The dial's {60, 60} from the bottom left is the very point the touch test presses.
        menuButton = Element("TouchMenuButton", {1, 1}, {-60, -60});
        inventoryButton = Element("TouchInventoryButton", {1, 0}, {-60, 60});
        dial = Element("Dial", {0, 0}, {60, 60})->AddComponent<Dial>();
        Frames(2);
    }
    GameObject* Element(const char* name, glm::vec2 anchor, glm::vec2 position) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&hud->GetTransform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin(anchor);
        // Equal minimum and maximum anchors make the size delta the element's whole size, 100 by
        // 100, whatever the size of its parent.
        rect->SetAnchorMax(anchor);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta({100, 100});
        object->AddComponent<engine::UIImage>();
        return object;
    }

    GameObject* hud = nullptr;
    GameObject* menuButton = nullptr;
    GameObject* inventoryButton = nullptr;
    Dial* dial = nullptr;
};

TEST_F(PlayerHud, TouchOnAHudElementTapsItAndDoesNotSteer) {
    ASSERT_EQ(player->InputControlScheme(), "Touch");
    script.BeginTouch({60, 60});
    bool steered = false;
    // Thirty frames of 1/60 s hold the touch for 0.5 s, longer than a touch in the open world
    // needs to start steering. Collecting the flag in every frame catches even a short spell of
    // movement.
    for (int i = 0; i < 30; ++i) {
        Frames();
        steered |= player->Moving();
    }
    script.EndTouch();
    Frames(2);
    EXPECT_EQ(dial->taps, 1);
    EXPECT_FALSE(steered);
}

TEST_F(PlayerHud, TouchButtonsFollowTheSchemeAndTheBlockingScreens) {
    player->SetHandleInputActive(false);  // a HUD refresh finds the buttons
    player->SetHandleInputActive(true);
    EXPECT_TRUE(menuButton->ActiveSelf());
    EXPECT_TRUE(inventoryButton->ActiveSelf());

    player->OnBlockingUIOpened(true);
    EXPECT_FALSE(menuButton->ActiveSelf());
    EXPECT_FALSE(inventoryButton->ActiveSelf());
    player->OnBlockingUIOpened(false);
    EXPECT_TRUE(menuButton->ActiveSelf());

    // The state is set first and the input call then refreshes the HUD, so the buttons are worked
    // out for a sleeping player.
    player->SwitchToState("Sleeping");
    player->SetHandleInputActive(false);
    EXPECT_TRUE(menuButton->ActiveSelf());
    EXPECT_FALSE(inventoryButton->ActiveSelf()) << "no inventory button while asleep";

    // Input is still off and the player still asleep, and the menu button was showing in just that
    // state, so only the scheme can hide it now.
    input->SwitchCurrentControlScheme("Keyboard&Mouse");
    EXPECT_FALSE(menuButton->ActiveSelf()) << "the scheme change refreshes the HUD";
}

}  // namespace
}  // namespace player_tests
