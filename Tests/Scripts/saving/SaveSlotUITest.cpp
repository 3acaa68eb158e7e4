/*
 * Drives the save slot window over a file store in the test's data folder and checks which slot it
 * reports, what it deletes or restores, and when it stays open. HeldStore passes its work on to
 * the file store but can park a listing or a delete on a promise, so a test can act while the work
 * is in flight and then let it go. The SaveSlots fixture installs that store, writes save files,
 * opens the window and steps frames; the window's two callbacks land in reported and closes. Save
 * files and a held listing must be in place before the window opens, because opening starts the
 * listing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Engine/Core/Promise.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/PngCodec.h"
#include "Engine/Text/RichText.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIText.h"
#include "Scripts/saving/SaveFileNames.h"
#include "Scripts/saving/SaveSlotUI.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SelectableButton.h"
#include "Tests/Scripts/shell/SettingsFixture.h"

namespace {

using engine::GameObject;

// The file store, with listings and deletes that can be held back and
// deletes that can be made to fail.
class HeldStore : public SaveLoadFileSystem {
public:
    using SaveLoadFileSystem::SaveLoadFileSystem;

    // The vector takes a copy of the promise, which Open completes while this coroutine is
    // suspended. The files are read only after the gate, so a held listing shows the folder as it
    // is at release.
    engine::Task<std::vector<std::string>> FindSavesInSlot(int slot) override {
        if (holdListing == slot) {
            engine::Promise<void> gate;
            listingGates.push_back(gate);
            co_await gate;
        }
        std::vector<std::string> names = co_await SaveLoadFileSystem::FindSavesInSlot(slot);
        co_return names;
    }
    engine::Task<> DeleteSaveInSlot(int slot) override {
        // Noted before the gate and before the failure, so deletes counts attempts, including held
        // and failed ones.
        deletes.push_back(slot);
        if (holdDelete) {
            engine::Promise<void> gate;
            deleteGates.push_back(gate);
            co_await gate;
        }
        // Thrown before the file store is reached, so the slot's files stay as they were.
        if (failDelete) throw std::runtime_error("The save AutoSave_0.dat could not be deleted");
        co_await SaveLoadFileSystem::DeleteSaveInSlot(slot);
    }
    engine::Task<> RestoreBackupInSlot(int slot, std::string backupName) override {
        // Noted first, because the name is moved away in the next step.
        restores.push_back(backupName);
        co_await SaveLoadFileSystem::RestoreBackupInSlot(slot, std::move(backupName));
    }
    // The gates are taken out of the member before any is completed: a resumed coroutine may ask
    // for a new gate, which must wait for the next Open and not disturb this loop. The hold
    // settings are left alone, so later calls are held again.
    static void Open(std::vector<engine::Promise<void>>& gates) {
        auto waiting = std::move(gates);
        gates.clear();
        for (auto& gate : waiting) gate.TrySetResult();
    }

    // The slot whose listings wait; -1 matches no slot, so listings run straight through.
    int holdListing = -1;
    bool holdDelete = false;
    bool failDelete = false;
    std::vector<engine::Promise<void>> listingGates;
    std::vector<engine::Promise<void>> deleteGates;
    std::vector<int> deletes;
    std::vector<std::string> restores;
};

class SaveSlots : public settings_tests::SettingsFixture {
protected:
    SaveSlots() {
        auto owned = std::make_unique<HeldStore>(test.data.Path());
        // SaveLoadSystem takes ownership in the next step; the raw pointer is kept so tests can
        // set the flags and read the records.
        store = owned.get();
        SaveLoadSystem::SetPlatformSaveLoad(std::move(owned));
    }

    // Writes the slot's current save and one file for each backup name. An ASSERT in here ends
    // only this helper, not the test that called it.
    void Saves(int slot, std::vector<std::string> backups) {
        std::string record = R"({"Name":"AutoSave_)" + std::to_string(slot) + R"(.dat","InventoryJson":null,"DialogueJson":null})";
        std::string error;
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(store->PathOf(SaveFileNames::CurrentSave(slot)), record, error));
        for (const auto& backup : backups) {
            // The backup's own name goes into InventoryJson, where the current save has null, so a
            // test can tell after a restore which file the current save came from.
            std::string bytes = R"({"Name":"AutoSave_0.dat","InventoryJson":")" + backup + R"(","DialogueJson":null})";
            ASSERT_TRUE(engine::FileSystem::WriteAtomic(store->PathOf(SaveFileNames::SlotFile(backup, slot)), bytes, error));
        }
    }
    // The callbacks capture the fixture. Four frames are enough for the window to appear and for a
    // listing that is not held to fill the rows.
    SaveSlotUI* Open() {
        SaveSlotUI::Open([this](int slot) { reported.push_back(slot); }, [this] { ++closes; });
        Frames(4);
        return Window();
    }
    // Looks the window up anew on each call, so null means it has closed. A pointer kept from Open
    // must not be used after that.
    SaveSlotUI* Window() {
        GameObject* object = GameObject::Find("SaveSlotUI");
        return object ? object->GetComponent<SaveSlotUI>() : nullptr;
    }
    // Goes through the event system's selection, then gives the window two frames to react. A null
    // button fails here and leaves the selection unchanged.
    void Select(GameObject* button) {
        ASSERT_NE(button, nullptr);
        engine::EventSystem::Current()->SetSelectedGameObject(button);
        Frames(2);
    }
    GameObject* SlotButton(int slot) { return &Window()->Slots[slot]->GetGameObject(); }
    std::string Current(int slot) {
        std::string bytes;
        std::string error;
        engine::FileSystem::ReadAll(store->PathOf(SaveFileNames::CurrentSave(slot)), bytes, error);
        return bytes;
    }
    bool PopupShown() { return GameObject::Find("PopupNotify") != nullptr; }

    HeldStore* store = nullptr;
    // Tests compare the whole list, so a slot reported twice fails just as a wrong slot does.
    std::vector<int> reported;
    // Counts windows left without a slot; choosing a slot must not raise it.
    int closes = 0;
};

// The window's ways through, each from a fresh window.
TEST_F(SaveSlots, EachChoiceReportsTheSlotAsItShould) {
    struct Case {
        const char* what;
        int active;
        bool saves;
        const char* row;
        bool confirm;  // the choice asks first; a second choice confirms
        std::vector<int> deletes;
        std::vector<std::string> restores;
    };
    const Case cases[] = {
        {"an empty slot starts at once", 2, false, "New_2", false, {}, {}},
        {"a slot with saves asks, then deletes", 1, true, "New_1", true, {1}, {}},
        {"the current save continues", 1, true, "AutoSave", false, {}, {}},
        {"a backup is restored first", 1, true, "Day-03", false, {}, {"Day-03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        store->deletes.clear();
        store->restores.clear();
        if (c.saves) Saves(c.active, {"Day-03", "Day-04"});
        // Set before the window opens, which takes its first selected slot from this setting.
        SavedSettings::SetInt("ActiveSlot", c.active);
        SaveSlotUI* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->SelectedSlot(), c.active);
        // The new game row comes first, then the current save, then the backups: New_1, AutoSave,
        // Day-03, Day-04 for slot 1, but only New_2 for the empty slot 2.
        std::vector<std::string> rows = {"New_" + std::to_string(c.active)};
        if (c.saves) rows.insert(rows.end(), {"AutoSave", "Day-03", "Day-04"});
        EXPECT_EQ(window->RowNames(), rows);

        Select(window->Row(c.row));
        window->OnInteract();
        Frames(2);
        // The first press only raised the question. Escape takes it back, so the next press has to
        // ask again, and only the press after that deletes and reports.
        if (c.confirm) {
            EXPECT_TRUE(window->ConfirmationShown());
            EXPECT_TRUE(reported.empty());
            window->OnEscape();
            EXPECT_FALSE(window->ConfirmationShown()) << "escape hides the question, the window stays";
            window->OnInteract();
            Frames(2);
            EXPECT_TRUE(window->ConfirmationShown());
            window->OnInteract();
            Frames(3);
            // Looks at the disk as well, since deletes shows only that the call was made.
            EXPECT_FALSE(engine::FileSystem::Exists(store->PathOf(SaveFileNames::CurrentSave(c.active))));
        }
        EXPECT_EQ(reported, std::vector<int>{c.active});
        EXPECT_EQ(store->deletes, c.deletes);
        EXPECT_EQ(store->restores, c.restores);
        // Saves wrote the current save with a null inventory, so finding the backup's name in it
        // proves that the backup's content replaced it.
        if (!c.restores.empty()) {
            EXPECT_NE(Current(c.active).find("Day-03"), std::string::npos);
        }
        EXPECT_EQ(Window(), nullptr);
    }
    // Never reset in the loop, so this covers all the cases at once.
    EXPECT_EQ(closes, 0);

    // Escape from the rows closes without a slot.
    Open()->OnEscape();
    Frames(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Window(), nullptr);
}

// With a gamepad the selected row is scrolled into view: t = -(y + 50) /
// (h + 1) of the row's anchored height y and the rows' height h.
TEST_F(SaveSlots, AGamepadScrollsTheSelectedRowIntoView) {
    std::vector<std::string> backups;
    // Days below ten get a leading zero, so Day-09 sorts before Day-10 as text.
    for (int day = 1; day <= 14; ++day) backups.push_back((day < 10 ? "Day-0" : "Day-") + std::to_string(day));
    Saves(0, backups);
    script.Device(engine::InputDeviceKind::Gamepad);
    SaveSlotUI* window = Open();
    // New_0, AutoSave and the 14 backups.
    ASSERT_EQ(window->RowNames().size(), 16u);
    auto* scroll = window->SavesContainer->GetGameObject().GetComponentInParent<engine::ScrollRect>();
    float height = window->SavesContainer->Rect().height;
    // Ends on the first row, which the check after the loop expects at the very top.
    for (const char* row : {"Day-14", "Day-07", "New_0"}) {
        SCOPED_TRACE(row);
        Select(window->Row(row));
        Seconds(0.3);
        float y = window->Row(row)->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
        // The anchored y falls down the list, while a normalized position of 1 is the top. With y
        // = -850 and a height of 1599, t = 800 / 1600 = 0.5; with y = -50, t = 0 and the list
        // stands at the top. The + 1 keeps the divisor above zero for an empty list.
        float t = std::clamp(-(y + 50) / (height + 1), 0.0f, 1.0f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - t, 0.02f);
    }
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 0.02f) << "the first row scrolls to the top";
    // Going down again shows that the scroll follows both ways, with a bound that does not rest on
    // the formula.
    Select(window->Row("Day-14"));
    Seconds(0.3);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.3f);
}

// Only the selected slot's latest listing fills the rows, and a new game
// waits for it: a slow listing must not skip the question and the delete.
TEST_F(SaveSlots, OnlyTheLatestListingCountsAndTheChoiceWaitsForIt) {
    Saves(0, {"Day-02"});
    Saves(1, {"Day-05"});
    // Slot 0's listing is parked, so slot 1's answer arrives first although it was asked for
    // second.
    store->holdListing = 0;
    SaveSlotUI* window = Open();
    Select(SlotButton(1));
    EXPECT_EQ(window->RowNames(), (std::vector<std::string>{"New_1", "AutoSave", "Day-05"}));
    // The late answer for slot 0 comes in while slot 1 is selected, and must not touch the rows.
    HeldStore::Open(store->listingGates);
    Frames(3);
    EXPECT_EQ(window->RowNames(), (std::vector<std::string>{"New_1", "AutoSave", "Day-05"}));

    // holdListing is still 0, so coming back to this slot parks a new listing.
    Select(SlotButton(0));
    Select(window->Row("New_0"));
    window->OnInteract();
    Frames(3);
    EXPECT_FALSE(window->ConfirmationShown());
    EXPECT_TRUE(reported.empty()) << "no new game before the slot is known to be empty";
    // No further press follows. The earlier one is carried out when the listing arrives, and since
    // slot 0 has saves it leads to the question, not to a new game.
    HeldStore::Open(store->listingGates);
    Seconds(0.3);
    EXPECT_TRUE(window->ConfirmationShown());
    EXPECT_TRUE(reported.empty());
}

// While the delete runs, more presses do nothing; the slot deleted is the
// slot reported, once.
TEST_F(SaveSlots, InputWaitsWhileTheDeleteRuns) {
    Saves(0, {});
    store->holdDelete = true;
    SaveSlotUI* window = Open();
    Select(window->Row("New_0"));
    window->OnInteract();
    Frames(2);
    // Confirms the question; the delete starts and stops at its gate.
    window->OnInteract();
    Frames(2);
    // A press, a change of slot and an escape against the parked delete. One that got through
    // would show as a second delete, another reported slot or a close.
    window->OnInteract();
    Select(SlotButton(1));
    window->OnEscape();
    Frames(2);
    HeldStore::Open(store->deleteGates);
    Frames(3);
    EXPECT_EQ(store->deletes, std::vector<int>{0});
    EXPECT_EQ(reported, std::vector<int>{0});
    EXPECT_EQ(closes, 0);
}

// A delete that leaves the current save reports no slot: the window says so
// and stays open for another choice.
TEST_F(SaveSlots, AFailedDeleteKeepsTheWindowOpen) {
    Saves(0, {});
    store->failDelete = true;
    SaveSlotUI* window = Open();
    Select(window->Row("New_0"));
    window->OnInteract();
    Frames(2);
    // Created just before the confirming press, so the error it finds comes from the delete.
    testing_support::LogCapture log;
    window->OnInteract();
    Frames(4);
    EXPECT_TRUE(reported.empty());
    // The same object as before, so the window was not closed and opened again.
    ASSERT_EQ(Window(), window);
    EXPECT_FALSE(window->ConfirmationShown());
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be deleted"));
    // Input is blocked while a delete runs and has to come back after a failure too, or no other
    // choice could be made.
    EXPECT_TRUE(window->Input().Enabled());

    store->failDelete = false;
    GameObject::Destroy(GameObject::Find("PopupNotify"));
    Frames(1);
    // The failed delete left the current save in place, so it can still be continued.
    Select(window->Row("AutoSave"));
    window->OnInteract();
    Frames(2);
    EXPECT_EQ(reported, std::vector<int>{0});
}

// Keys, pad, mouse and touch reach the window through the event system.
TEST_F(SaveSlots, KeysPadMouseAndTouchWork) {
    Saves(0, {"Day-03"});
    SaveSlotUI* window = Open();
    ASSERT_NE(window, nullptr);
    // The keys move from the slot to slot 2 and back; enter on a slot does nothing.
    Tap("<Keyboard>/downArrow");
    EXPECT_EQ(window->SelectedSlot(), 1);
    Tap("<Keyboard>/upArrow");
    EXPECT_EQ(window->SelectedSlot(), 0);
    Tap("<Keyboard>/enter");
    EXPECT_TRUE(reported.empty());

    // A click on the backup row restores it and reports the slot.
    engine::GameObject* row = window->Row("Day-03");
    script.MovePointer(ScreenCentre(*row->GetComponent<SelectableButton>()));
    Frames(2);
    script.Hold("<Mouse>/leftButton", 1);
    Frames(3);
    EXPECT_EQ(reported, std::vector<int>{0});
    EXPECT_EQ(store->restores, std::vector<std::string>{"Day-03"});

    // A touch on "Back" closes; the pad's east button would too.
    window = Open();
    TouchAt(ScreenCentre(*window->GetTransform().Find("Window/Escape")->GetGameObject().GetComponent<SelectableButton>()));
    EXPECT_EQ(closes, 1);
    window = Open();
    script.Device(engine::InputDeviceKind::Gamepad);
    Tap("<Gamepad>/buttonEast");
    Frames(2);
    // The count runs on over both windows: one from the touch, one from the pad.
    EXPECT_EQ(closes, 2);
}

// Draws the whole UI in every run, but writes a picture only when the environment variable names a
// folder. Nothing is compared; the pictures are for looking at.
void Keep(const std::string& name) {
    engine::Image image(1280, 720, engine::Pixel{40, 60, 50, 255});
    engine::UiSystem::Current().DrawTo(image);
    if (const char* folder = std::getenv("TEATIME_UI_SNAPSHOTS")) {
        engine::PngCodec::Save(image, std::string(folder) + "/" + name + ".png");
    }
}

// An overflow index at or past the character count means that nothing is cut off: for 12
// characters, 12 passes and 9 fails. Inactive and empty texts are skipped, as they show nothing.
void Fits(SaveSlotUI& window) {
    std::vector<engine::UIText*> texts;
    window.GetGameObject().GetComponentsInChildren(texts);
    for (engine::UIText* text : texts) {
        if (!text->GetGameObject().ActiveInHierarchy() || text->Text().empty()) continue;
        // Brings the layout up to date before the overflow index is read from it.
        text->Refresh();
        EXPECT_GE(text->GetRichText().FirstOverflowCharacter(), text->GetRichText().CharacterCount()) << text->Text();
    }
}

// Every text fits its box in each of the eight languages.
TEST_F(SaveSlots, TheWindowFitsEveryLanguage) {
    Saves(0, {"Day-03", "Day-04"});
    for (const SettingsWindow::Language& language : SettingsWindow::Languages()) {
        SCOPED_TRACE(language.Code);
        // Set before opening, so the window is built with this language's texts.
        SettingsWindow::SetLanguage(language.Code);
        SaveSlotUI* window = Open();
        ASSERT_NE(window, nullptr);
        Select(window->Row("Day-03"));
        Keep("SaveSlotUI-rows-" + language.Code);
        Fits(*window);
        Select(window->Row("New_0"));
        window->OnInteract();
        Frames(3);
        Keep("SaveSlotUI-" + language.Code);
        Fits(*window);
        // The first escape hides the question and the second closes the window, so the next
        // language starts with a new one.
        window->OnEscape();
        window->OnEscape();
        Frames(2);
    }
    // The language is set through a static call and would otherwise carry over into later tests.
    SettingsWindow::SetLanguage("en");
}

}  // namespace
