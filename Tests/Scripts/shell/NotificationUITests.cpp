#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/NotificationUI.h"
#include "Scripts/shell/TimeController.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using engine::GameObject;
using engine::ItemPtr;

// The player, the game's catalog and a day clock at tea time.
class NoticeCardTest : public player_tests::PlayerFixture {
protected:
    NoticeCardTest() {
        NotificationUI::ClearQueue();
        auto catalog = engine::ItemCatalog::LoadFile(testing_support::ContentRoot() + "/Inventory/Catalog.json");
        EXPECT_TRUE(catalog.Ok()) << catalog.Error();
        if (catalog) engine::InventorySystem::Instance().InitializeEmpty(catalog.Value());
        GameObject* dial = GameObject::Create("TimeDial");
        dial->SetTag("UI/TimeDial");
        clock = dial->AddComponent<TimeController>();
        clock->TimeOfDay = 0.8f;
    }
    // The queue is emptied first, so the cards going now open no others.
    ~NoticeCardTest() override {
        NotificationUI::ClearQueue();
        for (NotificationUI* card : Cards()) GameObject::Destroy(&card->GetGameObject());
        Frames(1);
    }

    ItemPtr Record(const char* kind, const char* property, const char* key) {
        return engine::InventorySystem::Instance().CreateItem(kind, {{property, std::string(key)}});
    }
    ItemPtr Recipe(const char* food) { return Record("recipeItem", "FoodKey", food); }

    // The cards on screen that are not closing, oldest first.
    std::vector<NotificationUI*> Cards() {
        std::vector<NotificationUI*> cards;
        for (GameObject* object : test.engine.GetWorld().Objects()) {
            auto* card = object->IsDestroyed() ? nullptr : object->GetComponent<NotificationUI>();
            if (card && !card->Closing()) cards.push_back(card);
        }
        return cards;
    }
    // "title / item" of each open card.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (NotificationUI* card : Cards()) shown.push_back(card->Title->Text() + " / " + card->ItemTitle->Text());
        return shown;
    }
    using Shows = std::vector<std::string>;

    TimeController* clock = nullptr;
};

// Cards come one after another in the order of unlocking, each for 3 s, the
// same record twice giving two cards; "Interact" never closes a recipe card,
// "Escape" closes it early and the next opens at once.
TEST_F(NoticeCardTest, QueuedCardsOpenOneAfterAnotherInTheOrderOfUnlocking) {
    NotificationUI::OpenWithItem(Recipe("tomatoSoup"));
    NotificationUI::OpenWithItem(Record("potteryItem", "ItemKey", "clayCup"));
    NotificationUI::OpenWithItem(Recipe("tomatoSoup"));
    Frames(2);
    EXPECT_EQ(Shown(), Shows{"New Recipe / Tomato soup"});
    EXPECT_EQ(NotificationUI::QueuedCount(), 3u);

    Tap("<Keyboard>/e");
    Seconds(2.5);
    EXPECT_EQ(Shown(), Shows{"New Recipe / Tomato soup"}) << "Interact does nothing on a recipe card";
    Seconds(0.6);
    EXPECT_EQ(Shown(), Shows{"New Pottery / Clay cup"}) << "closed by itself after 3 s";

    Tap("<Keyboard>/escape");
    Frames(2);
    EXPECT_EQ(Shown(), Shows{"New Recipe / Tomato soup"}) << "Escape closes early";
    Seconds(3.1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(NotificationUI::QueuedCount(), 0u);
}

// A card once closed twice (its timer was not cancelled and its buttons
// stayed live while it faded), popping a waiting card's record unseen.
TEST_F(NoticeCardTest, ACardClosesOnceHoweverManyWaysItIsClosed) {
    ItemPtr second = Recipe("masalaChai");
    NotificationUI::OpenWithItem(Recipe("tomatoSoup"));
    NotificationUI::OpenWithItem(second);
    NotificationUI::OpenWithItem(Recipe("tomatoSoup"));
    Frames(2);
    ASSERT_EQ(Cards().size(), 1u);
    NotificationUI* first = Cards()[0];
    Seconds(2.9);
    first->CloseUI();
    first->ButtonClick(&first->GetTransform().Find("CardBody/ActionButtons/Close")->GetGameObject());
    Tap("<Keyboard>/escape");
    Seconds(0.2);
    EXPECT_EQ(NotificationUI::QueueHead(), second);
    EXPECT_EQ(NotificationUI::QueuedCount(), 2u);
}

// A card destroyed without closing (its scene unloaded) once held the head
// of the queue for the rest of the process.
TEST_F(NoticeCardTest, ACardDestroyedWithoutClosingLetsTheNextOneOpen) {
    ItemPtr second = Record("craftingItem", "ItemKey", "woodenSpoon");
    NotificationUI::OpenWithItem(Recipe("tomatoSoup"));
    NotificationUI::OpenWithItem(second);
    Frames(2);
    ASSERT_EQ(Cards().size(), 1u);
    GameObject::Destroy(&Cards()[0]->GetGameObject());
    Frames(3);
    EXPECT_EQ(NotificationUI::QueueHead(), second);
    EXPECT_EQ(Shown(), Shows{"New Craft / Wooden spoon"});
}

// Refusing restarts the clock and gives the input back; accepting goes to
// the teashop (leaving the boat) and leaves the clock for the teashop.
TEST_F(NoticeCardTest, TheTeaTimePromptStopsTheClockAndFreezesInputUntilAnswered) {
    struct Case {
        const char* answer;
        bool clockRunsAfter;
    };
    for (Case c : {Case{"<Keyboard>/escape", true}, Case{"<Keyboard>/e", false}, Case{"button:Close", true},
                   Case{"button:Action", false}}) {
        SCOPED_TRACE(c.answer);
        player->SwitchToState("Boating");
        TimeController::SetRunning(true);
        NotificationUI::OpenTeaTime();
        Frames(2);
        ASSERT_EQ(Cards().size(), 1u);
        NotificationUI* prompt = Cards()[0];
        EXPECT_EQ(Shown(), Shows{"It's Tea Time! / "});
        EXPECT_FALSE(TimeController::Running());
        EXPECT_FALSE(player->HandleInputActive());
        std::string answer = c.answer;
        if (answer.rfind("button:", 0) == 0) {
            prompt->ButtonClick(
                &prompt->GetTransform().Find("CardBody/ActionButtons/" + answer.substr(7))->GetGameObject());
        } else {
            Tap(c.answer);
        }
        Seconds(0.5);
        EXPECT_TRUE(Cards().empty());
        EXPECT_EQ(TimeController::Running(), c.clockRunsAfter);
        EXPECT_TRUE(player->HandleInputActive());
        EXPECT_EQ(player->State(), c.clockRunsAfter ? "Boating" : "Walking");
    }
}

// Every card used to unfreeze the player on closing, releasing a freeze
// that a scene change or a scripted walk still held.
TEST_F(NoticeCardTest, ACardUndoesOnlyAFreezeItMade) {
    player->SetHandleInputActive(false);
    NotificationUI::OpenWithItem(Recipe("tomatoSoup"));
    NotificationUI::OpenTeaTime();
    Frames(2);
    ASSERT_EQ(Cards().size(), 2u);
    Tap("<Keyboard>/escape");
    Seconds(3.5);
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(player->HandleInputActive());
}

// Closing the prompt pops the head of the queue: the shown card stays until
// its timer, the second opens at once, the third when the first of the two
// open cards closes.
TEST_F(NoticeCardTest, ClosingThePromptOpensTheNextWaitingCardAtOnce) {
    NotificationUI::OpenWithItem(Recipe("tomatoSoup"));
    NotificationUI::OpenWithItem(Recipe("masalaChai"));
    NotificationUI::OpenWithItem(Record("potteryItem", "ItemKey", "clayPot"));
    Frames(2);
    NotificationUI::OpenTeaTime();
    Seconds(1);
    ASSERT_EQ(Cards().size(), 2u);
    Cards()[1]->ButtonClick(&Cards()[1]->GetTransform().Find("CardBody/ActionButtons/Close")->GetGameObject());
    Frames(2);
    EXPECT_EQ(Shown(), (Shows{"New Recipe / Tomato soup", "New Recipe / Masala chai"}));
    Seconds(2.1);
    EXPECT_EQ(Shown(), (Shows{"New Recipe / Masala chai", "New Pottery / Clay pot"}));
}

}  // namespace
