/*
 * Checks which messages a button sends to the objects above it, in what order, and how selecting
 * it moves a highlight. The fixture puts a recorder on a window and on the canvas below it, and
 * both append to one shared list, so the order of the lines shows the path a message took. The
 * tests call the event handlers directly rather than feeding input, then mostly compare the whole
 * list, which also catches messages that should not have been sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/shell/SelectableButton.h"
#include "Scripts/shell/SelectableEventInvoker.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;
using Lines = std::vector<std::string>;

// A screen that writes down the button messages it gets.
class ScreenLog : public engine::Component {
public:
    // Ties each message name to its handler. The names must match the ones the button sends, or
    // the list stays without those lines.
    static void Reflect(engine::TypeBuilder& type) {
        type.Message("ButtonSelected", &ScreenLog::Selected)
            .Message("ButtonClick", &ScreenLog::Click)
            .Message("ButtonPointerEnter", &ScreenLog::Enter)
            .Message("ButtonPointerExit", &ScreenLog::Exit);
    }
    void Selected(GameObject* button) { Write("selected", button); }
    void Click(GameObject* button) { Write("click", button); }
    void Enter(GameObject* button) { Write("enter", button); }
    void Exit(GameObject* button) { Write("exit", button); }
    void Write(const char* what, GameObject* button) {
        // A line reads receiver, event, button, as in "Canvas selected Action". A null button is
        // written as "none" instead of being dereferenced.
        log->push_back(GetGameObject().Name() + " " + what + " " + (button ? button->Name() : "none"));
    }
    // Starts with a list of its own, so Write has somewhere to append even before the fixture puts
    // the shared list in its place.
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
};

class SelectableButtonTest : public testing::Test {
protected:
    SelectableButtonTest() {
        window = GameObject::Create("Window");
        window->AddComponent<ScreenLog>()->log = log;
        canvas = GameObject::Create("Canvas");
        canvas->GetTransform().SetParent(&window->GetTransform());
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<ScreenLog>()->log = log;
        // The starting point (-50, -50) is one that no button here uses, so any move of the
        // highlight shows.
        highlight = Child("Highlight")->AddComponent<engine::RectTransform>();
        highlight->SetAnchoredPosition({-50, -50});
    }
    GameObject* Child(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&canvas->GetTransform());
        return object;
    }
    SelectableButton* Button(const std::string& name, glm::vec2 position) {
        GameObject* object = Child(name);
        object->AddComponent<engine::RectTransform>()->SetAnchoredPosition(position);
        return object->AddComponent<SelectableButton>();
    }

    // Declared first, so the engine exists before the constructor body creates objects and
    // outlives the other members. The raw pointers below do not own what they point to.
    testing_support::TestEngine test;
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
    GameObject* window = nullptr;
    GameObject* canvas = nullptr;
    engine::RectTransform* highlight = nullptr;
    engine::PointerEventData pointer{nullptr};
};

TEST_F(SelectableButtonTest, ClickReportsSelectionBeforeTheClickUpwardsFromTheCanvas) {
    SelectableButton* button = Button("Action", {40, 0});
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    button->OnPointerClick(pointer);
    // The selection reaches the canvas and then the window before the click starts on the same
    // path, which gives four lines for one click.
    EXPECT_EQ(*log, (Lines{"Canvas selected Action", "Window selected Action", "Canvas click Action",
                           "Window click Action"}));
    EXPECT_EQ(clicks, 1) << "the button's own listeners run after the messages";
}

TEST_F(SelectableButtonTest, HoverGoesToTheCanvasObjectOnly) {
    SelectableButton* button = Button("Escape", {10, 10});
    button->OnPointerEnter(pointer);
    button->OnPointerExit(pointer);
    // The window's recorder handles enter and exit too, so a list without "Window" lines shows
    // that hovering does not travel upwards.
    EXPECT_EQ(*log, (Lines{"Canvas enter Escape", "Canvas exit Escape"}));
}

TEST_F(SelectableButtonTest, SelectionMovesTheHighlightUnlessTheButtonSitsAtTheOrigin) {
    SelectableButton* atOrigin = Button("First", {0, 0});
    SelectableButton* placed = Button("Second", {40, -20});
    engine::BaseEventData data;
    atOrigin->OnSelect(data);
    // Time passes before the check, so a highlight that moves gradually would have left (-50, -50)
    // by now.
    test.engine.StepSeconds(0.4);
    EXPECT_EQ(highlight->AnchoredPosition(), glm::vec2(-50, -50));
    EXPECT_EQ(log->front(), "Canvas selected First") << "the selection is still reported";

    placed->OnSelect(data);
    test.engine.StepSeconds(0.4);
    EXPECT_NEAR(highlight->AnchoredPosition().x, 40, 1e-3);
    EXPECT_NEAR(highlight->AnchoredPosition().y, -20, 1e-3);
}

TEST_F(SelectableButtonTest, ButtonWithoutNavigationSelectsSilently) {
    SelectableButton* button = Button("Quiet", {5, 5});
    // The button sits at (5, 5), away from the origin, so its position cannot be the reason for
    // the silence.
    button->SetNavigationMode(engine::NavigationMode::None);
    engine::BaseEventData data;
    button->OnSelect(data);
    EXPECT_TRUE(log->empty());
}

TEST_F(SelectableButtonTest, EventInvokerRaisesWithItsOwnTransform) {
    auto* invoker = Child("Slot")->AddComponent<SelectableEventInvoker>();
    // Declared before the two subscriptions, whose callbacks write to it, so it is destroyed after
    // them.
    Lines seen;
    auto a = invoker->OnSelectEvent.Subscribe([&](engine::Transform& t) { seen.push_back("select " + t.GetGameObject().Name()); });
    auto b = invoker->OnDeselectEvent.Subscribe([&](engine::Transform& t) { seen.push_back("deselect " + t.GetGameObject().Name()); });
    engine::BaseEventData data;
    invoker->OnSelect(data);
    invoker->OnDeselect(data);
    EXPECT_EQ(seen, (Lines{"select Slot", "deselect Slot"}));
}

}  // namespace
