/*
 * Seats one guest on a chair and puts her through food requests, servings, money and item
 * messages, and a whole conversation. The tests either call the guest directly or press keys, then
 * step frames before they look, because sprites, timers, the nametag and the bubble change over
 * time. Results are read from the guest, from the dish's sprite beside her and from the shared
 * inventory, whose balance and items carry over from step to step within a test. Order therefore
 * matters: recipes are unlocked before a request is made, and a request is set before a serving.
 */
#include <gtest/gtest.h>

#include "Engine/Assets/AssetLoader.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/UIText.h"
#include "Scripts/activities/CustomerBehaviour.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/activities/TeashopFixture.h"

namespace activities_tests {
namespace {

// Meera on a chair in the village, as the evening teashop seats her.
class Customer : public TeashopInTheGame {
protected:
    void SetUp() override {
        TeashopInTheGame::SetUp();
        engine::GameObject* chair =
            engine::AssetLoader::Current().InstantiateNow("Teashop/Furniture/WoodenChair.template");
        ASSERT_NE(chair, nullptr);
        chair->GetTransform().SetPosition({27, 0, 6});
        // The guest is looked up by name under the chair's first seat, so the chair template must
        // keep that child there for these tests to work.
        engine::Transform* seat = chair->GetComponent<TeashopFurniture>()->Seats[0]->GetTransform().Find("Meera");
        seat->GetGameObject().SetActive(true);
        guest = seat->GetGameObject().GetComponent<CustomerBehaviour>();
        // This is 1.5 units short of the chair on both x and z (27 - 25.5 and 6 - 4.5), a little
        // over two units away.
        player->Teleport({25.5f, 0, 4.5f});
        Frames(2);
    }
    // An unlocked recipe is nothing more than an inventory record whose FoodKey names the dish, so
    // a test can lock the dish again by deleting that record.
    static void Unlock(const char* food) {
        engine::ItemPtr record = Inventory().CreateItem("recipeItem");
        record->SetProperty("FoodKey", engine::PropertyValue(food));
    }
    // The dish is a sibling of the guest, not her child, hence the way through the parent.
    engine::SpriteRenderer* Food() const {
        return guest->GetTransform().Parent()->Find("Food")->GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
    // Gives null while no window is open, which lets the conversation loop below poll it on every
    // step.
    static InventoryUI* Window() {
        engine::GameObject* root = engine::GameObject::Find("InventoryUI");
        return root ? root->GetComponent<InventoryUI>() : nullptr;
    }
    bool Talking() { return Dialogue().IsConversationActive(); }

    CustomerBehaviour* guest = nullptr;
};

TEST_F(Customer, RequestsAreNoneAtFirstChangeEachTimeAndStayWithoutAnotherRecipe) {
    EXPECT_EQ(guest->GetFoodRequest(), "none");
    guest->SetFoodRequest("");
    EXPECT_EQ(guest->GetFoodRequest(), "none");

    guest->CreateFoodRequest();
    EXPECT_EQ(guest->GetFoodRequest(), "none") << "nothing unlocked: nothing to ask for";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no other unlocked recipe"));

    Unlock("masalaChai");
    Unlock("tomatoSoup");
    guest->CreateFoodRequest();
    std::string last = guest->GetFoodRequest();
    EXPECT_TRUE(last == "masalaChai" || last == "tomatoSoup") << last;
    // With two recipes and the current one ruled out, the request has to flip each time. A pick
    // that ignored the current dish would pass all six rounds only once in 64 runs, so a repeat
    // can hardly slip through.
    for (int i = 0; i < 6; ++i) {
        guest->CreateFoodRequest();
        EXPECT_NE(guest->GetFoodRequest(), last);
        last = guest->GetFoodRequest();
    }

    // One recipe, already asked for: the request stays.
    std::vector<engine::ItemPtr> recipes;
    ItemRecords::List(Inventory(), "recipeItem", recipes);
    // The records were copied into a list first, so deleting one does not disturb the walk over
    // them.
    for (const engine::ItemPtr& recipe : recipes) {
        if (recipe->GetText("FoodKey") == "tomatoSoup") Inventory().DeleteItem(*recipe);
    }
    // The loop above may have ended on either dish; setting the request by hand makes it the one
    // recipe that is left.
    guest->SetFoodRequest("masalaChai");
    guest->CreateFoodRequest();
    EXPECT_EQ(guest->GetFoodRequest(), "masalaChai");
}

TEST_F(Customer, AServingShowsTheDishForThirtySecondsAndThreeEndTheServing) {
    guest->SetFoodRequest("masalaChai");
    // Read before the first serving, because that serving moves the order by 12 and later ones
    // leave it alone. Both order checks below compare with this one value.
    const int baseOrder = Food()->SortingOrder();
    guest->FoodServed();
    Frames(2);
    EXPECT_TRUE(Food()->GetGameObject().ActiveSelf());
    EXPECT_NE(Food()->GetSprite(), nullptr);
    EXPECT_EQ(Food()->SortingOrder(), baseOrder - 12) << "sorted by the dish's depth on the first serving";
    EXPECT_EQ(guest->GetFoodRequest(), "none");
    EXPECT_TRUE(guest->IsTimerRunning());
    EXPECT_TRUE(guest->CanServeFood());
    // With the two frames above this stops just short of thirty seconds, and the further second
    // passes them, so the timer's end is pinned between the two checks.
    Seconds(29.5);
    EXPECT_TRUE(guest->IsTimerRunning());
    Seconds(1);
    EXPECT_FALSE(guest->IsTimerRunning());
    EXPECT_EQ(Food()->GetSprite(), nullptr) << "the dish is eaten";
    // An eaten dish is told by its missing sprite; the object itself stays active.
    EXPECT_TRUE(Food()->GetGameObject().ActiveSelf());

    // A request without a sprite is an error, and still counts.
    guest->SetFoodRequest("noSuchDish");
    guest->FoodServed();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error setting food sprite on seat"));
    EXPECT_FALSE(guest->IsTimerRunning()) << "no timer for a failed serving";
    EXPECT_EQ(Food()->SortingOrder(), baseOrder - 12) << "sorted once only";
    // This is the third serving: the chai made one, the failed dish two and the soup makes three,
    // which reaches the limit.
    guest->SetFoodRequest("tomatoSoup");
    guest->FoodServed();
    EXPECT_EQ(guest->TimesServed(), 3);
    EXPECT_FALSE(guest->CanServeFood());
}

TEST_F(Customer, MoneyAndItemsMoveOnlyWhenTheyCan) {
    Inventory().SetBalance(20);
    struct Case {
        const char* method;
        const char* argument;
        std::int64_t balance;
    };
    // The rows build on each other's balance: 20 and 5 make 25, which then survives the fraction,
    // the text, the sum larger than the balance and the negative one, until taking exactly 25
    // leaves 0. A row added in the middle must keep the balances after it true.
    for (Case c : {Case{"GiveMoney", "5", 25}, Case{"GiveMoney", "2.5", 25}, Case{"GiveMoney", "abc", 25},
                   Case{"GiveMoney", "", 25}, Case{"TakeMoney", "100", 25}, Case{"TakeMoney", "-3", 25},
                   Case{"TakeMoney", "25", 0}, Case{"StartTimer", "x", 0}}) {
        // Sent by name with a text argument, so this also checks that the guest answers to these
        // method names.
        guest->GetGameObject().SendMessage(c.method, std::string(c.argument));
        EXPECT_EQ(Inventory().Balance(), c.balance) << c.method << "(" << c.argument << ")";
    }
    EXPECT_FALSE(guest->IsTimerRunning());
    // A fraction is accepted as a time, though GiveMoney above refused one as an amount; the text
    // in the last row started no timer.
    guest->StartTimer("1.5");
    EXPECT_TRUE(guest->IsTimerRunning());

    // The guest buys from the player, who holds no tomato yet. The thirty frames give a wrongly
    // started pickup time to appear.
    guest->BuyItem("tomato");
    Frames(30);
    EXPECT_EQ(Owned("tomato"), 0);
    EXPECT_EQ(engine::GameObject::Find("CollectibleItem"), nullptr) << "nothing bought, nothing flies";
    PlayerController::AddToInventory("tomato", 2);
    guest->TakeItem("tomato");
    Frames(60);
    EXPECT_EQ(Owned("tomato"), 2) << "taking only shows the hand-over";
    // One of the player's two tomatoes goes to the guest. The balance was left at 0 by the table
    // above, so anything over 0 must be her payment.
    guest->BuyItem("tomato");
    EXPECT_EQ(Owned("tomato"), 1);
    EXPECT_GT(Inventory().Balance(), 0) << "paid its sell cost";
}

// A second use while the bubble loads opens no second bubble, and the
// conversation's end gives back all the start took.
TEST_F(Customer, TheConversationTakesAndGivesBackOnceEvenWhenStartedTwice) {
    Unlock("masalaChai");
    PlayerController::AddToInventory("masalaChai", 1);
    // Starting from nothing makes the balance at the end exactly what she paid.
    Inventory().SetBalance(0);
    // Only the difference from this count is checked: one more while she talks, and the same again
    // afterwards.
    const int blocking = player->BlockingUiOpenedCount();
    guest->OnPlayerEnter();
    ASSERT_TRUE(StepUntil([&] { return guest->GetTransform().Find("Nametag") != nullptr; }, 2));
    auto* tag = guest->GetTransform().Find("Nametag")->GetGameObject().GetComponentInChildren<engine::UIText>(true);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Text(), "Meera");
    Picture("teashop_guest_near.png", 10);
    guest->OnPlayerInteract();
    guest->OnPlayerInteract();
    EXPECT_TRUE(guest->StartingConversation());
    ASSERT_TRUE(StepUntil([&] { return Talking(); }, 4));
    Frames(3);
    engine::GameObject* bubble = guest->Bubble();
    ASSERT_NE(bubble, nullptr);
    // Renaming the known bubble hides it from a search by the usual name, so whatever that search
    // still finds would be a second one.
    bubble->SetName("TheBubble");
    EXPECT_EQ(engine::GameObject::Find("SpeechBubble"), nullptr) << "one bubble only";
    EXPECT_EQ(player->BlockingUiOpenedCount(), blocking + 1);
    EXPECT_FALSE(TimeController::Running());
    ASSERT_NE(guest->DialoguePanel(), nullptr);
    guest->OnPlayerEnter();
    EXPECT_EQ(guest->GetTransform().Find("Nametag"), nullptr) << "no tag while the bubble is open";
    Picture("teashop_guest_asks.png", 30);

    // She asks for the one unlocked dish, is offered it from the window, eats and pays.
    bool offered = false;
    // Each step answers whatever is on the screen: an offer window that has its widgets, a
    // response menu, or else a line to move past. The limit of sixteen keeps a stuck conversation
    // from hanging the test; the check on Talking afterwards reports it.
    for (int step = 0; step < 16 && Talking(); ++step) {
        if (Window() && !Window()->Widgets().empty()) {
            Picture("teashop_guest_offer.png", 5);
            Tap("<Keyboard>/e");  // the one dish there is
            offered = true;
        } else if (Dialogue().System().Conversations().IsResponseMenuOpen()) {
            Dialogue().SelectResponse(0);
        } else {
            Tap("<Keyboard>/e");
        }
        Frames(30);
    }
    EXPECT_TRUE(offered);
    EXPECT_FALSE(Talking());
    EXPECT_EQ(guest->TimesServed(), 1);
    EXPECT_EQ(Owned("masalaChai"), 0);
    EXPECT_EQ(Inventory().Balance(), 12 + 8) << "the dish's sell cost and the tip";
    // Had the second use been counted as well, one opening would be left over here and the count
    // would stay above its start.
    EXPECT_EQ(player->BlockingUiOpenedCount(), blocking);
    EXPECT_TRUE(TimeController::Running());
    EXPECT_EQ(guest->Bubble(), nullptr);
    EXPECT_EQ(guest->DialoguePanel(), nullptr);
    EXPECT_EQ(StoryVariables().NPCTransactionItem(), "none");
    EXPECT_TRUE(Food()->GetGameObject().ActiveSelf());
    Picture("teashop_guest_served.png", 10);
}

}  // namespace
}  // namespace activities_tests
