/*
 * Checks how a notice's description is split, on plain strings, then opens the two notice windows
 * under the player fixture and taps keys at them. The windows get callbacks that note a word in a
 * shared list, so a test reads from it what was called and in which order. Beside that list,
 * WorldHandlerSubscribed tells whether the player's input is back with the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/LargeNotificationUI.h"
#include "Scripts/shell/HighlightNotificationUI.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using engine::GameObject;
using player_tests::Lines;

TEST(LargeNoticeDescription, ALeadingImageTagGivesTheAddressAndTheRestIsTheText) {
    struct Case {
        const char* description;
        const char* address;
        const char* text;
    };
    // The address may be quoted or not, other attributes may precede it, and blanks around the
    // text are trimmed. A tag with no words after it does not count as an image: the last case
    // keeps the whole string as text and has an empty address.
    for (Case c : {Case{"<img src=\"Paintings/Idea.png\">  A new idea ", "Paintings/Idea.png", "A new idea"},
                   Case{"<img class=big src=Paintings/Idea.png> A new idea", "Paintings/Idea.png", "A new idea"},
                   Case{"Just words,\nover two lines ", "", "Just words,\nover two lines"},
                   Case{"<img src=\"a.png\">", "", "<img src=\"a.png\">"}}) {
        SCOPED_TRACE(c.description);
        LargeNotificationUI::Description parts = LargeNotificationUI::Split(c.description);
        EXPECT_EQ(parts.imageAddress, c.address);
        EXPECT_EQ(parts.text, c.text);
    }
}

class NoticeWindowTest : public player_tests::PlayerFixture {
protected:
    std::shared_ptr<Lines> calls = std::make_shared<Lines>();
    std::function<void()> Record(const char* what) {
        // The closure shares ownership of the list, so it can outlive the fixture; of the word it
        // keeps just the pointer, so pass a literal.
        return [calls = calls, what] { calls->push_back(what); };
    }
};

// The large notice takes the player's input and answers "Escape" with its
// close callback; giving the input back is that callback's business.
TEST_F(NoticeWindowTest, TheLargeNoticeClosesOnEscapeAndLeavesTheInputToItsCallback) {
    LargeNotificationUI::Open("Found", "A plain line", Record("close"));
    Frames(3);
    GameObject* window = GameObject::Find("LargeNotification");
    ASSERT_TRUE(window);
    EXPECT_FALSE(WorldHandlerSubscribed()) << "the window holds the player's input";
    EXPECT_FALSE(window->GetTransform().Find("Window/Image")->GetGameObject().ActiveSelf()) << "no image without an address";
    Tap("<Keyboard>/escape");
    EXPECT_EQ(*calls, Lines{"close"});
    EXPECT_FALSE(GameObject::Find("LargeNotification"));
    // The callback merely notes its call, so half a second later the input must still be away from
    // the world.
    Seconds(0.5);
    EXPECT_FALSE(WorldHandlerSubscribed());
}

// The special notice hears the player's actions as "On" + name. Its action
// runs after the fade-out and keeps the input; the way out with no close
// callback gives the input back itself.
TEST_F(NoticeWindowTest, TheSpecialNoticeActsAfterFadingAndDetachesOnlyOnTheWayOut) {
    struct Case {
        const char* key;
        bool withClose;
        Lines expected;
        bool worldInputBack;
    };
    for (Case c : {Case{"<Keyboard>/e", true, {"action"}, false}, Case{"<Keyboard>/escape", true, {"close"}, false},
                   Case{"<Keyboard>/escape", false, {}, true}}) {
        SCOPED_TRACE(std::string(c.key) + (c.withClose ? " with a close callback" : ""));
        calls->clear();
        HighlightNotificationUI::Open("A visitor", "Baldev", "Talk", "Leave", Record("action"),
                                    c.withClose ? Record("close") : nullptr);
        Frames(3);
        GameObject* window = GameObject::Find("HighlightNotification");
        ASSERT_TRUE(window);
        auto* notice = window->GetComponent<HighlightNotificationUI>();
        EXPECT_EQ(notice->ActionName->Text(), "<sprite index=2> Talk");
        EXPECT_EQ(notice->ExitName->Text(), "<sprite index=3> Leave");
        Tap(c.key);
        // The second press lands in the fade-out and must not add an entry: two taps on E still
        // end as one "action".
        Tap(c.key);
        EXPECT_TRUE(calls->empty()) << "callbacks wait for the fade-out";
        Seconds(1.0);
        EXPECT_EQ(*calls, c.expected);
        EXPECT_FALSE(GameObject::Find("HighlightNotification"));
        Seconds(0.5);
        EXPECT_EQ(WorldHandlerSubscribed(), c.worldInputBack);
        // The first two cases end with the input still held, so it is given back before the next
        // window opens.
        player->DetachInput();
        Seconds(0.5);
    }
}

}  // namespace
