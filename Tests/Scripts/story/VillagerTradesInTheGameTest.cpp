/*
 * Plays trades, gifts and a quest from start to end in the running game, by starting
 * conversations, choosing responses and stepping frames until an entry, notice or window appears.
 * The set-up waits for the villagers and remembers the pickups already lying in the village, so
 * that later ones can be told apart as thrown. The helpers poll with a time limit and return false
 * on running out, which is why the tests wrap them in ASSERT_TRUE. Steps build on each other: a
 * response needs an open menu, and goods count as held only after the thrown pickups are
 * collected.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Dialogue/DialogueEntry.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/UIText.h"
#include "Scripts/inventory/CollectibleItem.h"
#include "Scripts/inventory/InventoryNotificationUI.h"
#include "Scripts/inventory/InventoryUI.h"
#include "Scripts/inventory/InventoryUIItem.h"
#include "Scripts/story/ClickContinue.h"
#include "Scripts/story/NpcBehaviour.h"
#include "Scripts/story/NpcManager.h"
#include "Scripts/story/QuestTracker.h"
#include "Scripts/Utils/TextEffect.h"
#include "Tests/Scripts/shell/InTheGameFixture.h"

namespace story_tests {
namespace {

using engine::QuestState;

// The real game continued in the village; the villagers' trades, gifts and
// Ammu's quest played through their conversations.
class VillagerTradesInTheGame : public shell_tests::InTheGame {
protected:
    void SetUp() override {
        // The gate is static and shared by every test in the process, so a test that ended with a
        // window open could leave it shut. It is opened before the game is continued.
        ClickContinue::InputEnabled = true;
        ASSERT_TRUE(ContinueInTheVillage());
        // The villagers are placed some time after loading. Looking one up before that could find
        // none.
        ASSERT_TRUE(StepUntil([] { return NpcManager::Instance() && NpcManager::Instance()->NpcsUpdatedAfterLoad(); }, 4));
        player = PlayerController::Instance();
        // Taken once the village is up. Whatever collectible appears later and is not in this set
        // is treated as thrown by Thrown.
        for (engine::GameObject* object : engine::World::Current().Objects()) {
            if (object->GetComponent<CollectibleItem>()) placed.insert(object);
        }
    }

    static NpcBehaviour* Npc(const std::string& name) { return NpcManager::Instance()->ActiveNpc(name); }
    static engine::DialogueManager& Dialogue() { return *engine::DialogueManager::Instance(); }
    static engine::InventorySystem& Inventory() { return engine::InventorySystem::Instance(); }
    // The key must exist in the catalog, because the definition is dereferenced without a test.
    static std::int64_t Held(const char* key) { return Inventory().TotalQuantity(*Inventory().Catalog()->FindDefinition(key)); }
    // Gives -1 when no entry is current, so that the waiting loops can compare ids without asking
    // first whether a conversation runs.
    static int EntryId() {
        const engine::DialogueEntry* entry = Dialogue().System().Conversations().CurrentEntry();
        return entry ? entry->Id : -1;
    }
    static bool Talking() { return Dialogue().IsConversationActive(); }
    static bool MenuOpen() { return Dialogue().System().Conversations().IsResponseMenuOpen(); }
    static InventoryUI* Window() {
        // Looked up anew on each call and null when there is no such window, so callers can poll
        // it while the window opens or closes.
        engine::GameObject* root = engine::GameObject::Find("InventoryUI");
        return root ? root->GetComponent<InventoryUI>() : nullptr;
    }
    // Empty text stands for no notice, or one without a number. A poll for "-4" or "+1" simply
    // goes on until the right notice comes up.
    static std::string NoticeNumber() {
        engine::GameObject* notice = InventoryNotificationUI::Instance()->ShownNotice();
        engine::Transform* number = notice ? notice->GetTransform().Find("Number") : nullptr;
        auto* text = number ? number->GetGameObject().GetComponent<engine::UIText>() : nullptr;
        return text ? text->Text() : "";
    }
    // The pickups thrown since the village came up (not those it places).
    std::vector<CollectibleItem*> Thrown() const {
        std::vector<CollectibleItem*> thrown;
        for (engine::GameObject* object : engine::World::Current().Objects()) {
            // Destroyed objects can still be in the world's list and are skipped, so a collected
            // pickup stops counting at once.
            auto* pickup = object->IsDestroyed() ? nullptr : object->GetComponent<CollectibleItem>();
            if (pickup && !placed.count(object)) thrown.push_back(pickup);
        }
        return thrown;
    }
    int Pickups() const { return static_cast<int>(Thrown().size()); }
    // Rez walks into every thrown pickup until none is left.
    bool CollectAll() {
        // Each poll moves the player onto one landed pickup and stops there, then lists the
        // pickups again, as the last one may have been collected meanwhile. Those still in flight
        // are left until they land.
        return StepUntil([&] {
            for (CollectibleItem* pickup : Thrown()) {
                if (pickup->Landed()) {
                    player->GetTransform().SetPosition(pickup->GetTransform().Position());
                    break;
                }
            }
            return Pickups() == 0;
        }, 6);
    }
    // Tells whether the continue handler in Baldev's bubble is among the player's input listeners.
    // It looks only at his bubble, and a missing player input, speaker, bubble or handler counts
    // as no.
    bool ContinueHasTheInput() {
        auto* input = player->GetGameObject().GetComponent<engine::PlayerInput>();
        NpcBehaviour* speaker = Npc("Baldev");
        auto* bubbleContinue = speaker && speaker->Bubble() ? speaker->Bubble()->GetComponentInChildren<ClickContinue>(true) : nullptr;
        return input && bubbleContinue &&
               input->OnActionTriggered().Contains(engine::InputActionHandler(bubbleContinue, &ClickContinue::InputHandler));
    }
    // Continues the conversation until the response menu is open.
    bool ToTheMenu() {
        // The 45 frames give each line time before it is continued. The menu may open during them,
        // so it is tested again; continuing is only for lines that have no menu yet.
        for (int i = 0; i < 6 && !MenuOpen(); ++i) {
            test.engine.StepFrames(45);
            if (!MenuOpen()) Dialogue().ContinueConversation();
        }
        return StepUntil([] { return MenuOpen(); }, 1);
    }
    // Continues line by line until entry `id` is shown.
    bool ContinueTo(int id) {
        // The second test matters: if the wanted entry came up during the 45 frames, another
        // continue would step past it.
        for (int i = 0; i < 4 && EntryId() != id; ++i) {
            test.engine.StepFrames(45);
            if (EntryId() != id) Dialogue().ContinueConversation();
            test.engine.StepFrames(2);
        }
        return StepUntil([id] { return EntryId() == id; }, 1);
    }
    bool Finish() {
        // At most four lines are continued. A conversation that needs more makes the last wait
        // fail instead of looping forever.
        for (int i = 0; i < 4 && Talking(); ++i) {
            test.engine.StepFrames(45);
            Dialogue().ContinueConversation();
            test.engine.StepFrames(2);
        }
        return StepUntil([] { return !Talking(); }, 1);
    }
    bool Talk(const char* who) {
        NpcManager::Instance()->StartConversationWith(who);
        return StepUntil([] { return Talking(); }, 8);
    }

    testing_support::LogCapture log;
    PlayerController* player = nullptr;
    std::set<engine::GameObject*> placed;
};

// Buying seeds costs four (a "-4" notice) and throws the seeds over ("+1");
// selling by the slider pays for three tomatoes, and the conversation goes
// on 0.1 s after the window closed, with the bubble holding the input.
TEST_F(VillagerTradesInTheGame, BaldevSellsSeedsAndBuysProduce) {
    StoryVariables().Set("Baldev/Met", engine::DialogueValue::Bool(true));
    // Twenty svaran make the sums below easy to follow: the seeds leave 16, and three tomatoes at
    // 8 each then bring 24, for a total of 40.
    ASSERT_TRUE(Inventory().SetBalance(20).Ok());
    PlayerController::AddToInventory("tomato", 5);
    test.engine.StepSeconds(3);  // the notices of the set-up are over

    ASSERT_TRUE(Talk("Baldev"));
    ASSERT_TRUE(ToTheMenu());
    ASSERT_TRUE(Dialogue().SelectResponse(0));  // seeds
    ASSERT_TRUE(ContinueTo(9));
    // The price is taken while the conversation still runs, but the seeds are not held yet; they
    // arrive as a pickup and are counted after CollectAll.
    EXPECT_EQ(Inventory().Balance(), 16);
    test.engine.StepSeconds(1.2);
    ASSERT_TRUE(Finish());
    // Notices wait while the conversation holds the screen.
    ASSERT_TRUE(StepUntil([] { return NoticeNumber() == "-4"; }, 2));
    Picture("trades-buy-minus4.png", 4);
    ASSERT_TRUE(CollectAll());
    EXPECT_EQ(Held("tomatoSeed"), 1);
    ASSERT_TRUE(StepUntil([] { return NoticeNumber() == "+1"; }, 2));
    Picture("trades-buy-plus1.png", 4);
    // Lets the "+1" notice run out before the next conversation starts.
    test.engine.StepSeconds(3);

    ASSERT_TRUE(Talk("Baldev"));
    ASSERT_TRUE(ToTheMenu());
    ASSERT_TRUE(Dialogue().SelectResponse(1));  // produce
    ASSERT_TRUE(ContinueTo(11));
    ASSERT_TRUE(ContinueTo(12));
    // An open window may not have its widgets yet, and taking the front of an empty list is not
    // allowed, so both are awaited.
    ASSERT_TRUE(StepUntil([] { return Window() && !Window()->Widgets().empty(); }, 2));
    EXPECT_FALSE(ClickContinue::InputEnabled) << "the gate is shut while the window is open";
    InventoryUIItem* tomato = Window()->Widgets().front();
    ASSERT_EQ(tomato->InventoryKey, "tomato");
    engine::EventSystem::Current()->SetSelectedGameObject(&tomato->GetGameObject());
    // The first interact opens the sell panel for the selected item; the second, after the slider
    // is set, carries out the sale.
    Window()->OnInteract();
    ASSERT_TRUE(Window()->SellPanelOpen());
    auto* bar = Window()->SellWindow->GetComponentInChildren<engine::Slider>(true);
    ASSERT_NE(bar, nullptr);
    // The slider holds the number to sell. Three of the five tomatoes go, which leaves 2 and pays
    // 3 * 8.
    bar->SetValue(3);
    Picture("trades-sell-slider.png", 10);
    Window()->OnInteract();
    EXPECT_EQ(Inventory().Balance(), 16 + 3 * 8);
    EXPECT_EQ(Held("tomato"), 2);
    EXPECT_NE(Window(), nullptr) << "the sell window stays open";

    Window()->OnEscape();
    // Taken right after closing, as the start of the 0.1 s that the conversation must wait before
    // it goes on.
    const double closedAt = engine::Time::TimeSinceStart();
    EXPECT_TRUE(ClickContinue::InputEnabled) << "the gate opens at once";
    test.engine.StepFrames(2);
    EXPECT_EQ(EntryId(), 12) << "still waiting for InventoryClosed";
    EXPECT_FALSE(ContinueHasTheInput());
    bool inputFirst = false;
    // The input is looked at in the same poll that first sees entry 13. Asking after the wait
    // would not prove that the bubble had it by then.
    ASSERT_TRUE(StepUntil([&] {
        if (EntryId() != 13) return false;
        inputFirst = ContinueHasTheInput();
        return true;
    }, 1));
    // The small allowance keeps rounding in the summed frame times from failing a wait of exactly
    // 0.1 s.
    EXPECT_GE(engine::Time::TimeSinceStart() - closedAt, 0.1 - 1e-6);
    EXPECT_TRUE(inputFirst) << "the bubble had the input back when the conversation went on";
    Dialogue().ContinueConversation();
    EXPECT_TRUE(StepUntil([] { return !Talking(); }, 2));
    // Opened and closed windows must balance; a count left above zero would mean the player still
    // counts as blocked by a window.
    EXPECT_EQ(player->BlockingUiOpenedCount(), 0);
}

// Muthu's gift flies over and lands as item and money pickups; picked up,
// it is wood, ten svaran and the map. He gives it once.
TEST_F(VillagerTradesInTheGame, MuthusGiftFliesLandsAndIsGivenOnce) {
    StoryVariables().Set("Baldev/Met", engine::DialogueValue::Bool(true));
    player->Teleport({-8.5, 0, -5});
    test.engine.StepSeconds(1);
    // Read before the talk, so the gift is checked as a gain of ten whatever the continued game
    // already held.
    const std::int64_t balance = Inventory().Balance();
    ASSERT_TRUE(Talk("Muthu"));
    ASSERT_TRUE(StepUntil([] { return EntryId() == 5; }, 2));
    EXPECT_EQ(StoryVariables().MapCloudsVisibility(), 1) << "the quest log's clouds lift once the map is given";
    test.engine.StepFrames(12);
    // One pickup each for the wood, the money and the map. The count also gives the landing check
    // below its meaning, since all_of is true for an empty list.
    EXPECT_EQ(Pickups(), 3);
    Picture("trades-gift-flying.png", 0);
    ASSERT_TRUE(StepUntil([&] {
        auto thrown = Thrown();
        return std::all_of(thrown.begin(), thrown.end(), [](CollectibleItem* pickup) { return pickup->Landed(); });
    }, 2));
    Picture("trades-gift-landed.png", 0);
    ASSERT_TRUE(ToTheMenu());
    ASSERT_TRUE(Dialogue().SelectResponse(0));
    ASSERT_TRUE(Finish());
    ASSERT_TRUE(CollectAll());
    EXPECT_EQ(Held("fireWood"), 1);
    EXPECT_EQ(Held("map"), 1);
    EXPECT_EQ(Inventory().Balance(), balance + 10);

    test.engine.StepSeconds(2);
    // The second talk has to arrive at entry 2 instead of entry 5, where the gift was thrown.
    ASSERT_TRUE(Talk("Muthu"));
    EXPECT_TRUE(StepUntil([] { return EntryId() == 2; }, 2)) << "no second gift";
}

// Baldev's last answer opens the shop and Ammu's the crafting bench, each once
// its conversation is over, so the window and not the bubble holds the
// input; their lines circle and shake without showing their tags.
TEST_F(VillagerTradesInTheGame, BaldevOpensHisShopAndAmmuHerCraftingBench) {
    StoryVariables().Set("Baldev/Met", engine::DialogueValue::Bool(true));
    auto effect = [](const char* who) {
        NpcBehaviour* npc = Npc(who);
        return npc && npc->Bubble() ? npc->Bubble()->GetComponentInChildren<TextEffect>(true) : nullptr;
    };
    auto shown = [](TextEffect* text) {
        auto* label = text ? text->GetGameObject().GetComponent<engine::UIText>() : nullptr;
        return label ? label->Text() : std::string();
    };
    struct Case {
        const char* who;
        glm::vec3 near;
        int line;
        bool circles;
        const char* window;
    };
    // Both villagers go through the same steps with response 2. Baldev's line must circle and not
    // shake, Ammu's must shake and not circle, so a mix-up of the two effects fails in either
    // round.
    for (const Case& c : {Case{"Baldev", {2.5f, 0, 0}, 15, true, "ShopUI"}, Case{"Ammu", {11, 0, 1}, 8, false, "CraftingUI"}}) {
        SCOPED_TRACE(c.who);
        player->Teleport(c.near);
        test.engine.StepSeconds(1);
        ASSERT_TRUE(Talk(c.who));
        ASSERT_TRUE(ToTheMenu());
        ASSERT_TRUE(Dialogue().SelectResponse(2));
        ASSERT_TRUE(ContinueTo(c.line));
        test.engine.StepFrames(5);
        TextEffect* text = effect(c.who);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->Circular(), c.circles);
        EXPECT_EQ(text->Shaking(), !c.circles);
        // The effect tags are written in parentheses, so an opening one left in the label means
        // that a tag is shown to the player.
        EXPECT_EQ(shown(text).find('('), std::string::npos) << shown(text);
        EXPECT_FALSE(Open(c.window)) << "not while the conversation runs";
        ASSERT_TRUE(Finish());
        ASSERT_TRUE(StepUntil([&] { return Open(c.window); }, 2));
        test.engine.StepSeconds(0.5);
        // The open window counts as blocking. After escape the test also waits for the player's
        // own input, which may come back later than the window goes.
        EXPECT_GT(player->BlockingUiOpenedCount(), 0);
        Tap("<Keyboard>/escape");
        ASSERT_TRUE(StepUntil([&] { return !Open(c.window); }, 2));
        EXPECT_TRUE(StepUntil([&] { return player->HandleInputActive(); }, 1)) << "the world has the input again";
        test.engine.StepSeconds(1);
    }
}

// Helping Ammu puts "helpAmmu" on the HUD with her icon; its entries are
// ticked off by the bridge's conditions and the quest leaves when done. At
// tea time she asks for chai, and the offer window shows only that.
TEST_F(VillagerTradesInTheGame, AmmusQuestAndHerRequestForChai) {
    engine::QuestLog& quests = Dialogue().System().Quests();
    player->Teleport({11, 0, 1});
    test.engine.StepSeconds(1);
    // The tracker has to be ready before the quest is taken, as its list is what the HUD checks
    // below read.
    ASSERT_TRUE(StepUntil([] { return QuestTracker::Instance()->IsReady(); }, 4));
    ASSERT_TRUE(Talk("Ammu"));
    ASSERT_TRUE(ToTheMenu());
    ASSERT_TRUE(Dialogue().SelectResponse(0));  // help
    EXPECT_EQ(quests.GetQuestState("helpAmmu"), QuestState::Active);
    for (int i = 0; i < 4 && Talking(); ++i) {
        test.engine.StepFrames(45);
        Dialogue().ContinueConversation();
    }
    ASSERT_TRUE(StepUntil([] { return !Talking(); }, 4));
    // Quest entries are counted from 1 here, while the tracker's Entries start at 0: entry 1 is
    // the line read by line(0) below.
    ASSERT_TRUE(StepUntil([&] { return quests.GetEntryState("helpAmmu", 1) == QuestState::Success; }, 3));
    const auto& onHud = QuestTracker::Instance()->Quests();
    // An iterator into the tracker's live list, good only while that list is unchanged. Once the
    // quest is done the list is fetched again instead.
    auto shown = std::find_if(onHud.begin(), onHud.end(), [](const auto& quest) { return quest.Name == "helpAmmu"; });
    ASSERT_NE(shown, onHud.end());
    ASSERT_TRUE(StepUntil([&] { return shown->Item.Get() != nullptr; }, 2));
    Picture("trades-helpammu-hud.png", 20);
    // Set up while the conversation had the HUD hidden, its lines still read.
    auto line = [&](size_t i) { return shown->Entries.at(i).Item->GetComponentInChildren<engine::UIText>(true)->Text(); };
    // A finished entry is struck through and an open one is plain, so the two lines show both
    // forms at the same moment.
    EXPECT_EQ(line(0), "<s>Offer Ammu your help</s>");
    EXPECT_EQ(line(2), "Gather three tomatoes for Ammu");

    // A patch planted with tomato seed and three tomatoes meet the entries that are still open,
    // and the quest succeeds without another conversation.
    Inventory().CreateItem("farmPatch", {{"PlantKey", std::string("tomatoSeed")}});
    PlayerController::AddToInventory("tomato", 3);
    EXPECT_TRUE(StepUntil([&] { return quests.GetQuestState("helpAmmu") == QuestState::Success; }, 3));
    EXPECT_TRUE(StepUntil([] {
        const auto& now = QuestTracker::Instance()->Quests();
        return std::none_of(now.begin(), now.end(), [](const auto& quest) { return quest.Name == "helpAmmu"; });
    }, 2));
    Picture("trades-helpammu-done.png", 20);

    // Tea time: Ammu on her porch asks for chai.
    PlayerController::AddToInventory("masalaChai", 1);
    StoryVariables().SetTimeOfDay(0.75f);
    // Changing the clock is followed by an explicit update, so that Ammu has her porch state
    // before the player is moved over to her.
    NpcManager::Instance()->UpdateNpcs(true);
    test.engine.StepFrames(10);
    ASSERT_EQ(*Npc("Ammu")->CurrentState(), "Porch");
    player->Teleport({4, 0, 5});
    test.engine.StepSeconds(1);
    const std::int64_t balance = Inventory().Balance();
    ASSERT_TRUE(Talk("Ammu"));
    ASSERT_TRUE(ToTheMenu());
    EXPECT_EQ(Npc("Ammu")->GetFoodRequest(), "masalaChai");
    ASSERT_TRUE(Dialogue().SelectResponse(0));  // of course
    ASSERT_TRUE(ContinueTo(5));
    ASSERT_TRUE(StepUntil([] { return Window() && !Window()->Widgets().empty(); }, 2));
    // Exactly one widget shows that the window is narrowed to the requested item.
    ASSERT_EQ(Window()->Widgets().size(), 1u);
    EXPECT_EQ(Window()->Widgets().front()->InventoryKey, "masalaChai");
    engine::EventSystem::Current()->SetSelectedGameObject(&Window()->Widgets().front()->GetGameObject());
    // A single interact completes this offer, unlike the sale to Baldev with its slider: the one
    // chai is gone and twelve svaran are paid.
    Window()->OnInteract();
    EXPECT_EQ(Inventory().Balance(), balance + 12);
    EXPECT_EQ(Held("masalaChai"), 0);
    // Entry 6 follows the handover by itself; nothing is continued between the interact and this
    // wait.
    ASSERT_TRUE(StepUntil([] { return EntryId() == 6; }, 1)) << "she thanks Rez for it, not " << EntryId();
    Dialogue().ContinueConversation();
    EXPECT_TRUE(StepUntil([] { return !Talking(); }, 2));
    EXPECT_EQ(StoryVariables().NPCTransactionItem(), "none") << "cleared when the conversation ends";
}

}  // namespace
}  // namespace story_tests
