#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Input/InputActionMap.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/PopupNotify.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using engine::GameObject;
using player_tests::Lines;

class PopupTest : public player_tests::PlayerFixture {
protected:
    PopupTest() { script.Device(engine::InputDeviceKind::Gamepad); }

    // Opens a popup that writes its callbacks down, and waits for it.
    PopupNotify* OpenPopup(bool withAction) {
        auto action = [calls = calls] { calls->push_back("action"); };
        auto close = [calls = calls] { calls->push_back("close"); };
        if (withAction) {
            PopupNotify::OpenForAction("notice_board_teatime", action, close);
        } else {
            PopupNotify::Open("notice_board_teatime", close);
        }
        Frames(2);
        GameObject* object = GameObject::Find("PopupNotify");
        return object ? object->GetComponent<PopupNotify>() : nullptr;
    }

    std::shared_ptr<Lines> calls = std::make_shared<Lines>();
};

// Keys, pad buttons and the two on-screen buttons (what a touch reaches)
// answer the popup the same way: the action runs before the close, a
// dismissal runs the close alone, and a popup without an action only closes.
TEST_F(PopupTest, ActionAndCloseCallbacksRunInOrderWhicheverWayThePopupIsAnswered) {
    struct Case {
        bool withAction;
        const char* answer;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {true, "<Keyboard>/e", {"action", "close"}},
        {true, "<Gamepad>/buttonSouth", {"action", "close"}},
        {true, "button:Interact", {"action", "close"}},
        {true, "<Keyboard>/escape", {"close"}},
        {true, "<Gamepad>/buttonEast", {"close"}},
        {true, "button:Escape", {"close"}},
        {false, "<Keyboard>/enter", {"close"}},
        {false, "button:Escape", {"close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.withAction ? " with an action" : " without an action"));
        calls->clear();
        PopupNotify* popup = OpenPopup(c.withAction);
        ASSERT_TRUE(popup);
        engine::Ref<PopupNotify> alive(popup);
        EXPECT_EQ(popup->ActionButton->ActiveSelf(), c.withAction);
        EXPECT_EQ(popup->Notice->Text(), "Tea is served at the teashop every evening. Ask about tea time?");
        EXPECT_TRUE(popup->Input().Enabled());
        std::string answer = c.answer;
        if (answer.rfind("button:", 0) == 0) {
            popup->ButtonClick(&popup->GetTransform().Find("Window/" + answer.substr(7))->GetGameObject());
        } else {
            Tap(c.answer);
        }
        Frames(1);
        EXPECT_EQ(*calls, c.expected);
        EXPECT_FALSE(alive) << "destroyed on closing";
    }
}

// The popup never takes the player's handler: a screen that holds the
// player's input keeps it, and the popup's own map answers beside it.
TEST_F(PopupTest, ThePopupsOwnMapAnswersWhileThePlayersHandlerIsElsewhere) {
    player_tests::Screen* screen = MakeScreen();
    player->AttachInput(screen->Handler());
    Frames(1);
    PopupNotify* popup = OpenPopup(true);
    ASSERT_TRUE(popup);
    engine::Ref<PopupNotify> alive(popup);
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);

    Tap("<Keyboard>/escape");
    EXPECT_EQ(*calls, Lines{"close"});
    EXPECT_FALSE(alive);
    EXPECT_EQ(*screen->log, Lines{"Escape"}) << "the screen under the popup kept its input";
    EXPECT_TRUE(input->OnActionTriggered().Contains(screen->Handler()));
}

// Input that arrives in the frame of closing, before the object goes, finds
// the popup closed: the callbacks run once.
TEST_F(PopupTest, ASecondAnswerInTheFrameOfClosingDoesNothing) {
    PopupNotify* popup = OpenPopup(true);
    ASSERT_TRUE(popup);
    GameObject* interact = &popup->GetTransform().Find("Window/Interact")->GetGameObject();
    popup->OnInteract();
    popup->OnEscape();
    popup->ButtonClick(interact);
    EXPECT_FALSE(popup->Input().Enabled());
    Frames(1);
    EXPECT_EQ(*calls, (Lines{"action", "close"}));
}

}  // namespace
