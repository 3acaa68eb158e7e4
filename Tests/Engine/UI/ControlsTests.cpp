/*
 * Drives the UI controls through the event system as a user would, with pointer, keys and text,
 * and checks their values, visuals and events. Tests build their controls from bare rectangles,
 * wire the parts through setters such as SetFillRect or SetTemplate, and then send input at
 * positions taken from Centre. The two flags of ProcessPointer mark press and release, and a call
 * with neither is a move, so a drag takes three calls in that order. Selection is shared state in
 * the event system: a click or Select sets it, and later key input goes to the selected control.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Rendering/Window.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIText.h"
#include "Tests/Engine/UI/UiFixture.h"

using namespace engine;

namespace uitest {
namespace {

// A receiver of value messages, as a settings window would be.
class VolumeReceiver : public Component {
public:
    // Wired calls name their method by string, so only methods listed here can be reached from an
    // event.
    static void Reflect(TypeBuilder& type) {
        type.Message("ChangeVolume", &VolumeReceiver::ChangeVolume).Message("Announce", &VolumeReceiver::Announce);
    }
    void ChangeVolume(float value) { volumes.push_back(value); }
    void Announce(std::string text) { announced.push_back(text); }
    std::vector<float> volumes;
    std::vector<std::string> announced;
};
TEATIME_COMPONENT(VolumeReceiver);

class ControlsTest : public UiTest {
protected:
    // A horizontal slider 200 wide: background, fill area with its fill, handle area with its handle.
    Slider* MakeSlider(glm::vec2 position) {
        auto* slider = Box<Slider>("Slider", nullptr, position, {200, 20});
        auto* fill = Rect("Fill", &slider->GetGameObject(), {0, 0}, {0, 0});
        fill->GetGameObject().AddComponent<UIImage>();
        // Both x anchors are 0 and the size is zero, so the fill has no width of its own. The
        // slider widens it by moving the right anchor to the normalised value.
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({0, 1});
        auto* handleArea = Rect("Handle Slide Area", &slider->GetGameObject(), {0, 0}, {0, 0});
        handleArea->SetAnchorMin({0, 0});
        handleArea->SetAnchorMax({1, 1});
        auto* handle = Box("Handle", &handleArea->GetGameObject(), {0, 0}, {10, 0});
        // The handle is 10 wide and stretched over the full height; the slider moves it by its x
        // anchors within the handle area.
        handle->GetRectTransform()->SetAnchorMin({0, 0});
        handle->GetRectTransform()->SetAnchorMax({0, 1});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle->GetRectTransform());
        return slider;
    }
};

// Events fire only when the stored value changes, after clamping and rounding. The minimum raises
// 0 to 1, 3.4 becomes 3 and 99 becomes 7, which gives the three entries heard.
TEST_F(ControlsTest, SliderClampsRoundsAndTellsItsListeners) {
    Slider* slider = MakeSlider({0, 0});
    std::vector<float> heard;
    int first = slider->OnValueChanged().AddListener([&](float v) { heard.push_back(v); });
    slider->SetMinValue(1);
    slider->SetMaxValue(7);
    EXPECT_EQ(slider->Value(), 1) << "raised to the new minimum";
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);  // still 3: no event
    slider->SetValue(99);
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(heard, (std::vector<float>{1, 3, 7}));
    // The silent change to 2 still counts here: (2 - 1) / (7 - 1).
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f / 6.0f);

    // This listener logs the negated value, so the end of the list tells which listener ran and in
    // what order: 4 from the first, then -4.
    int second = slider->OnValueChanged().AddListener([&](float v) { heard.push_back(-v); });
    slider->SetValue(4);
    EXPECT_EQ(heard.back(), -4);
    slider->OnValueChanged().RemoveListener(first);
    slider->SetValue(5);
    EXPECT_EQ(heard.back(), -5);
    // With both listeners present a 5 would stand here. Since only the second is left, its -4 and
    // -5 are neighbours.
    EXPECT_EQ(heard[heard.size() - 2], -4) << "the removed listener heard nothing";
    slider->OnValueChanged().RemoveAllListeners();
    slider->SetValue(6);
    EXPECT_EQ(heard.back(), -5);
    (void)second;
}

// Content wires value events to messages: the new value is the argument unless the call names its own.
TEST_F(ControlsTest, WiredValueEventsSendTheValueToTheirTargets) {
    Slider* slider = MakeSlider({0, 0});
    auto* receiver = GameObject::Create("Settings")->AddComponent<VolumeReceiver>();
    // A reference to the event's own list, so the entries pushed below take effect directly.
    auto& calls = slider->OnValueChanged().wired.calls;
    // The empty argument lets the slider's value through, while the next entry always sends its
    // own text.
    calls.push_back({&receiver->GetGameObject(), "ChangeVolume", {}});
    calls.push_back({&receiver->GetGameObject(), "Announce", std::string("moved")});
    slider->SetValue(0.3f);
    // Clears listeners added in code but not wired calls, as the second message to the receiver
    // shows.
    slider->OnValueChanged().RemoveAllListeners();
    slider->SetValue(0.7f);
    EXPECT_EQ(receiver->volumes, (std::vector<float>{0.3f, 0.7f})) << "content calls stay when listeners go";
    EXPECT_EQ(receiver->announced, (std::vector<std::string>{"moved", "moved"}));
    // The wired entries still name this object afterwards, and raising the event must cope with
    // that.
    GameObject::Destroy(&receiver->GetGameObject());
    slider->SetValue(0.2f);  // a destroyed target is skipped
    EXPECT_EQ(slider->Value(), 0.2f);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndTheKeys) {
    Slider* slider = MakeSlider({0, 0});
    std::vector<float> heard;
    slider->OnValueChanged().AddListener([&](float v) { heard.push_back(v); });
    // The slider is 200 wide, so offsets from its left edge divided by 200 are the normalised
    // value: 150 gives 0.75.
    glm::vec2 left = Centre(slider) - glm::vec2(100, 0);
    // Pressing at three quarters sets the value there; dragging follows at once.
    events->ProcessPointer(left + glm::vec2(150, 0), true, false);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4);
    events->ProcessPointer(left + glm::vec2(50, 0), false, false);
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
    // 80 units beyond the left edge, so the value is clamped to 0. The drag goes on outside the
    // control, and releasing there keeps the slider selected.
    events->ProcessPointer(left + glm::vec2(-80, 0), false, true);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &slider->GetGameObject());
    // The fill spans to the value, the handle stands at it.
    slider->SetValue(0.4f);
    auto* fill = slider->GetTransform().Find("Fill")->GetGameObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.4f);
    // 0.4 of the 200 wide slider.
    EXPECT_FLOAT_EQ(fill->Rect().width, 80);
    // Left and right step by a tenth of the range; up and down leave the slider.
    events->ProcessMove({1, 0});
    events->ProcessMove({1, 0});
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4);
    events->ProcessMove({-1, 0});
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-4);
    // Gives the downward move somewhere to go; a slider uses only moves along its own axis and
    // passes the others on to navigation.
    auto* below = Box<Toggle>("Below", nullptr, {0, -100}, {40, 40});
    events->ProcessMove({0, -1});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &below->GetGameObject());
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    auto* toggle = Box<Toggle>("Toggle", nullptr, {0, 0}, {40, 40});
    auto* check = Box("Check", &toggle->GetGameObject(), {0, 0}, {20, 20});
    toggle->SetCheckGraphic(check);
    // Assigning the graphic already brings it in line with the toggle, which is off; no click is
    // needed first.
    EXPECT_FALSE(check->Enabled());
    std::vector<bool> heard;
    toggle->OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
    Click(Centre(toggle));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    // The click has selected the toggle, so submit reaches it and switches it off again. Turning
    // it on silently afterwards adds no third entry.
    events->ProcessSubmit();
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Builds a closed dropdown with a caption, a hidden template and three options, and runs one
// engine step before the test body starts.
class DropdownTest : public ControlsTest {
protected:
    DropdownTest() {
        dropdown = Box<Dropdown>("Language", nullptr, {0, 100}, {160, 30});
        auto* caption = Rect("Label", &dropdown->GetGameObject(), {0, 0}, {160, 30})->GetGameObject().AddComponent<UIText>();
        dropdown->SetCaptionText(caption);
        // The list: below the dropdown, one 30-unit item at its top.
        auto* list = Box("Template", &dropdown->GetGameObject(), {0, -75}, {160, 120});
        auto* content = Rect("Content", &list->GetGameObject(), {0, 0}, {0, 30});
        // Anchored and pivoted at the top edge, so content that grows for more items extends
        // downwards while its top stays in place.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        auto* item = Box<Toggle>("Item", &content->GetGameObject(), {0, 0}, {0, 30});
        item->GetComponent<RectTransform>()->SetAnchorMin({0, 1});
        item->GetComponent<RectTransform>()->SetAnchorMax({1, 1});
        // 15 is half the item's height, so with a centred pivot its upper edge lies on the top of
        // the content.
        item->GetComponent<RectTransform>()->SetAnchoredPosition({0, -15});
        Rect("Item Label", &item->GetGameObject(), {0, 0}, {100, 30})->GetGameObject().AddComponent<UIText>();
        dropdown->SetTemplate(list->GetRectTransform());
        dropdown->AddOptions({"English", "Deutsch", "Svenska"});
        test.engine.Step();
    }
    std::string Caption() { return dropdown->GetTransform().Find("Label")->GetGameObject().GetComponent<UIText>()->Text(); }
    Dropdown* dropdown = nullptr;
};

TEST_F(DropdownTest, ShowChooseAndHide) {
    EXPECT_EQ(Caption(), "English");
    EXPECT_FALSE(dropdown->GetTransform().Find("Template")->GetGameObject().ActiveSelf());
    std::vector<int> heard;
    dropdown->OnValueChanged().AddListener([&](int v) { heard.push_back(v); });

    Click(Centre(dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    auto items = dropdown->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->GetComponentInChildren<UIText>()->Text(), "Deutsch");
    // Showing the list turns on the toggle of the current value, here option 0.
    EXPECT_TRUE(items[0]->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(events->CurrentSelectedGameObject(), items[0]) << "the chosen option's item takes the selection";
    // Items are 30 units apart, so the first and third centres differ by 60, with y pointing up.
    EXPECT_FLOAT_EQ(Centre(items[0]).y - Centre(items[2]).y, 60);

    // The list is in front of everything, so a click on an item reaches it.
    std::vector<RaycastResult> hits;
    events->RaycastAll(Centre(items[2]), hits);
    ASSERT_FALSE(hits.empty());
    // The front hit may be a child of the item, such as its label, so ancestry is checked and not
    // identity.
    EXPECT_TRUE(hits.front().gameObject->GetTransform().IsChildOf(items[2]->GetTransform()));
    Click(Centre(items[2]));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(Caption(), "Svenska");
    // The dropdown counts as closed at once and selection returns to it, though the list object
    // itself lives until the frame ends.
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &dropdown->GetGameObject());
    test.engine.Step();
    EXPECT_EQ(dropdown->GetTransform().Find("Dropdown List"), nullptr) << "the list is gone at the end of the frame";
}

TEST_F(DropdownTest, CancelAndAClickOutsideHideWithoutChoosing) {
    std::vector<int> heard;
    dropdown->OnValueChanged().AddListener([&](int v) { heard.push_back(v); });
    // Opened by keyboard this time: submit goes to the selected dropdown.
    dropdown->Select();
    events->ProcessSubmit();
    ASSERT_TRUE(dropdown->IsExpanded());
    // Moving within the list changes the selection only. The value changes when an item is chosen,
    // so cancelling afterwards leaves it alone.
    events->ProcessMove({0, -1});
    EXPECT_EQ(events->CurrentSelectedGameObject(), dropdown->Items()[1]);
    events->ProcessCancel();
    EXPECT_FALSE(dropdown->IsExpanded());
    Click(Centre(dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    // A point away from the dropdown and its list.
    Click({780, 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    // Checked before SetValue below, so that only the two dismissals are judged.
    EXPECT_TRUE(heard.empty());
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2) << "clamped to the last option";
}

// The content can travel 600 - 200 = 400 units. Normalised 1 is the top at y 0 and 0 is the bottom
// at y 400, so 0.25 puts the content at (1 - 0.25) * 400 = 300.
TEST_F(ControlsTest, ScrollViewNormalisedPositionAndDragging) {
    // A 200-tall viewport over 600-tall content pinned at its top.
    auto* view = Box<ScrollRect>("Scroll View", nullptr, {0, 0}, {300, 200});
    auto* content = Rect("Content", &view->GetGameObject(), {0, 0}, {0, 600});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    view->SetContent(content);
    view->SetHorizontal(false);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1) << "top in view";
    view->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400);
    view->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.25f);

    // Dragging up by 50 moves the content up by 50; dragging far stops at the end.
    std::vector<glm::vec2> heard;
    auto subscription = view->OnValueChanged.Subscribe([&](glm::vec2 v) { heard.push_back(v); });
    glm::vec2 start = Centre(view);
    events->ProcessPointer(start, true, false);
    // The sideways part of the drag must be dropped because horizontal scrolling is off; only the
    // 50 upwards are added to 300.
    events->ProcessPointer(start + glm::vec2(30, 50), false, false);
    EXPECT_TRUE(view->Dragging());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 350);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0) << "not scrolling across";
    // Measured from the press, 300 + 900 would be 1200, so the content stops at its limit of 400.
    events->ProcessPointer(start + glm::vec2(0, 900), false, false);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400);
    events->ProcessPointer(start + glm::vec2(0, 900), false, true);
    EXPECT_FALSE(view->Dragging());
    ASSERT_FALSE(heard.empty());
    // The last position reported is the bottom, matching the clamped content and not the pointer.
    EXPECT_FLOAT_EQ(heard.back().y, 0);
}

TEST_F(ControlsTest, ButtonInsideAScrollViewIsNotClickedWhenTheViewIsDragged) {
    auto* view = Box<ScrollRect>("Scroll View", nullptr, {0, 0}, {300, 200});
    auto* content = Rect("Content", &view->GetGameObject(), {0, 0}, {300, 600});
    view->SetContent(content);
    auto* button = Box<Button>("Row", &content->GetGameObject(), {0, 0}, {280, 40});
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    glm::vec2 at = Centre(button);
    events->ProcessPointer(at, true, false);
    // The content follows the pointer by 30, so the button is still under it at release. Only the
    // drag taken over by the view keeps this from being a click.
    events->ProcessPointer(at + glm::vec2(0, 30), false, false);
    events->ProcessPointer(at + glm::vec2(0, 30), false, true);
    EXPECT_EQ(clicks, 0);
    // The centre is asked for again because the button has moved with the content.
    Click(Centre(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, InputFieldEditsWhileFocusedAndReportsTheEnd) {
    auto* field = Box<InputField>("Input", nullptr, {0, 0}, {200, 30});
    auto* text = Rect("Text", &field->GetGameObject(), {0, 0}, {200, 30})->GetGameObject().AddComponent<UIText>();
    auto* placeholder = Box("Placeholder", &field->GetGameObject(), {0, 0}, {200, 30});
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->OnEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
    // Text sent to a field without focus is dropped.
    field->ProcessTextInput("ignored");
    EXPECT_EQ(field->Text(), "");
    Click(Centre(field));
    ASSERT_TRUE(field->IsFocused());
    events->ProcessTextInput("Çay");
    // Three characters are already in, so only the first three of these six fit the limit.
    events->ProcessTextInput(" saati");
    EXPECT_EQ(field->Text(), "Çay sa") << "six characters, not six bytes";
    // Removes one character, which makes room for the one typed through the window below.
    events->ProcessBackspace();
    EXPECT_EQ(text->Text(), "Çay s");
    EXPECT_FALSE(placeholder->Enabled());
    // The window's text events take the same way.
    Window window;
    ui.AttachWindow(window);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so the copy is bounded by its size. The letter takes two
    // bytes but only the one free place.
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "Ä");
    window.SdlEvent.Raise(typed);
    EXPECT_EQ(field->Text(), "Çay sÄ");
    SDL_Event backspace{};
    backspace.type = SDL_KEYDOWN;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    // The same event is raised twice and removes the last two characters; the two-byte letter goes
    // as a whole, leaving the trailing space.
    window.SdlEvent.Raise(backspace);
    window.SdlEvent.Raise(backspace);
    // The window is a local and ends before the fixture's UI does, so it is detached while it
    // still exists.
    ui.DetachWindow();
    // Losing the selection ends the edit, which is reported once with the final text and not for
    // the changes on the way.
    events->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Çay "});
}

}  // namespace
}  // namespace uitest
