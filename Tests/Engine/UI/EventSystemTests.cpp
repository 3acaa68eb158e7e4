/*
 * Feeds the event system pointer positions, submits, cancels and selections by hand, then compares
 * what the objects heard. Recorders on several objects append to one shared log, so an expected
 * list fixes the order across objects as well as the events themselves. Pointer and selection
 * state carry over between calls, so the calls in a test form a sequence, with the log cleared
 * between stages. Boxes are placed relative to the middle of the screen, which is (400, 300).
 */
#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectMask.h"
#include "Tests/Engine/UI/UiFixture.h"

using namespace engine;

namespace uitest {
namespace {

class EventSystemTest : public UiTest {
protected:
    // Objects without a recorder still take part in hit testing and event handling but leave no
    // trace in the log.
    EventRecorder* Recorder(Component* on) {
        auto* recorder = on->GetGameObject().AddComponent<EventRecorder>();
        recorder->log = &log;
        return recorder;
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, DownSelectsAndUpOverTheSameObjectClicks) {
    auto* ok = Box<Button>("Ok", nullptr, {-100, 0}, {100, 40});
    auto* other = Box<Button>("Other", nullptr, {100, 0}, {100, 40});
    Recorder(ok);
    Recorder(other);
    int clicks = 0;
    ok->OnClick().AddListener([&] { ++clicks; });

    // After the position come two flags: the button went down, the button came up. With both false
    // the pointer just hovers, which is why "Ok enter" precedes everything the press causes.
    events->ProcessPointer(Centre(ok), false, false);
    events->ProcessPointer(Centre(ok), true, false);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &ok->GetGameObject()) << "selected on the press";
    EXPECT_EQ(clicks, 0);
    events->ProcessPointer(Centre(ok), false, true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Ok enter", "Ok select", "Ok down", "Ok up", "Ok click"}));

    // Pressed on one, released over the other: both hear about it, neither clicks.
    log.clear();
    events->ProcessPointer(Centre(ok), true, false);
    events->ProcessPointer(Centre(other), false, true);
    // The move is handled before the release, so exit and enter come before "Ok up". The up goes
    // to the object that was pressed, and as Ok is still selected there is no second "Ok select".
    EXPECT_EQ(log, (std::vector<std::string>{"Ok down", "Ok exit", "Other enter", "Ok up"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &ok->GetGameObject());

    // A press on nothing selectable clears the selection.
    log.clear();
    // (5, 5) lies in a corner of the screen, outside both boxes.
    Click({5, 5});
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Other exit", "Ok deselect"}));
}

TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonParent) {
    auto* panel = Box("Panel", nullptr, {0, 0}, {400, 200});
    auto* left = Box("Left", &panel->GetGameObject(), {-100, 0}, {100, 100});
    auto* right = Box("Right", &panel->GetGameObject(), {100, 0}, {100, 100});
    auto* leaf = Box("Leaf", &left->GetGameObject(), {0, 0}, {20, 20});
    for (Component* c : std::initializer_list<Component*>{panel, left, right, leaf}) Recorder(c);

    // Leaf sits in the middle of Left, so entering it also enters its ancestors, innermost first.
    events->ProcessPointer(Centre(leaf), false, false);
    EXPECT_EQ(log, (std::vector<std::string>{"Leaf enter", "Left enter", "Panel enter"}));
    log.clear();
    events->ProcessPointer(Centre(right), false, false);
    // Panel is an ancestor of both Leaf and Right. The pointer has not left it, so it hears
    // neither an exit nor an enter.
    EXPECT_EQ(log, (std::vector<std::string>{"Leaf exit", "Left exit", "Right enter"}));
    log.clear();
    // Panel covers x 200 to 600 and y 200 to 400, so this point is outside the whole tree and the
    // exits run up to the top.
    events->ProcessPointer({790, 590}, false, false);
    EXPECT_EQ(log, (std::vector<std::string>{"Right exit", "Panel exit"}));
}

TEST_F(EventSystemTest, ClickOnAChildReachesTheNearestHandlerAbove) {
    auto* button = Box<Button>("Button", nullptr, {0, 0}, {200, 60});
    auto* label = Box("Label", &button->GetGameObject(), {0, 0}, {100, 20});
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    // The label lies on top and takes the hit, but has no click handler of its own; the button
    // above it gets both the press and the click.
    Click(Centre(label));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &button->GetGameObject());
    // Not interactable (here through a fading group): no click, no selection.
    events->SetSelectedGameObject(nullptr);
    // The selection was cleared first, so a null selection afterwards shows that the press was
    // refused.
    button->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    Click(Centre(label));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, SubmitAndCancelGoToTheSelectedObjectWhileNavigationIsOn) {
    auto* ok = Box<Button>("Ok", nullptr, {0, 0}, {100, 40});
    Recorder(ok);
    int clicks = 0;
    ok->OnClick().AddListener([&] { ++clicks; });
    events->ProcessSubmit();
    EXPECT_TRUE(log.empty()) << "nothing is selected";
    ok->Select();
    events->ProcessSubmit();
    events->ProcessCancel();
    // The submit runs the button's click listeners, yet the log holds no "Ok click": that event
    // belongs to the pointer.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Ok select", "Ok submit", "Ok cancel"}));
    events->SetSendNavigationEvents(false);
    events->ProcessSubmit();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SelectingDuringASelectionIsRefused) {
    // Tries to move the selection on while it is still being told of its own. The nested call must
    // be refused with an error, leaving A selected.
    struct Greedy : EventRecorder {
        GameObject* other = nullptr;
        void OnSelect(BaseEventData& data) override {
            EventRecorder::OnSelect(data);
            data.GetEventSystem()->SetSelectedGameObject(other);
        }
    };
    testing_support::LogCapture capture;
    auto* a = Box("A", nullptr, {0, 0}, {10, 10});
    auto* b = Box("B", nullptr, {50, 0}, {10, 10});
    auto* greedy = a->GetGameObject().AddComponent<Greedy>();
    // Recorder() adds a plain EventRecorder, so this subclass is given its log by hand, before the
    // selection that makes it record.
    greedy->log = &log;
    greedy->other = &b->GetGameObject();
    events->SetSelectedGameObject(&a->GetGameObject());
    EXPECT_EQ(events->CurrentSelectedGameObject(), &a->GetGameObject());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "another selection is in progress"));
}

TEST_F(EventSystemTest, RaycastIsFrontToBackBySortingThenHierarchy) {
    auto* back = Box("Back", nullptr, {0, 0}, {300, 300});
    auto* front = Box("Front", nullptr, {0, 0}, {100, 100});
    Box("FrontChild", &front->GetGameObject(), {0, 0}, {50, 50});
    auto* overlayObject = GameObject::Create("Overlay");
    overlayObject->AddComponent<RectTransform>();
    auto* overlay = overlayObject->AddComponent<Canvas>();
    overlay->SetSortingOrder(5);
    auto* popup = Box("Popup", overlayObject, {0, 0}, {60, 60});
    auto* label = Box("Label", nullptr, {0, 0}, {20, 20});
    // Label is the last box under the main canvas and covers the centre, so it would show up in
    // the lists if it were still a target.
    label->SetRaycastTarget(false);

    auto names = [&](glm::vec2 at) {
        std::vector<RaycastResult> hits;
        events->RaycastAll(at, hits);
        std::vector<std::string> out;
        for (auto& hit : hits) out.push_back(hit.gameObject->Name());
        return out;
    };
    glm::vec2 centre(400, 300);
    EXPECT_EQ(names(centre), (std::vector<std::string>{"Popup", "FrontChild", "Front", "Back"}));
    // x = 440 is inside Front (350 to 450) but past FrontChild (ends at 425) and Popup (ends at
    // 430).
    EXPECT_EQ(names(centre + glm::vec2(40, 0)), (std::vector<std::string>{"Front", "Back"}));

    // A group that does not block raycasts hides its whole subtree from the pointer.
    front->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(names(centre), (std::vector<std::string>{"Popup", "Back"}));
    // A canvas sorted below the main one goes behind it.
    overlay->SetSortingOrder(-1);
    EXPECT_EQ(names(centre), (std::vector<std::string>{"Back", "Popup"}));
    // A hidden object and a mask: only what lies inside the mask's rectangle is hit.
    back->GetGameObject().SetActive(false);
    popup->GetGameObject().AddComponent<RectMask>();
    // Spill spans x 420 to 480 and the mask on Popup ends at 430. So 425 hits both, while 445 is
    // inside Spill but cut off by the mask. Front also covers 445, but its group still lets the
    // pointer through, and Back is inactive.
    auto* spill = Box("Spill", &popup->GetGameObject(), {50, 0}, {60, 20});
    EXPECT_EQ(names(centre + glm::vec2(25, 0)), (std::vector<std::string>{"Spill", "Popup"}));
    EXPECT_EQ(names(centre + glm::vec2(45, 0)), std::vector<std::string>{}) << spill->GetGameObject().Name();
}

}  // namespace
}  // namespace uitest
