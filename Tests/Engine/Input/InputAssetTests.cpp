/*
 * Parses input action assets from JSON and checks what is kept, what is dropped and what is
 * logged. A file without a usable list of maps yields no asset at all, while a bad entry inside a
 * usable file is left out with its neighbours kept. The last test takes the asset from
 * GameControls and checks that its actions have bindings for the schemes they are meant for.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "InputFixture.h"

namespace engine::testing {
namespace {

// Takes over the log handler for as long as it lives and puts the previous one back afterwards.
// Nested captures therefore have to end in the reverse order of their creation.
class LogCapture {
public:
    LogCapture() {
        // The handler holds this object's address, so a capture must stay where it was built and
        // not be copied or moved.
        _previous = Log::SetHandler([this](const LogEntry& entry) { text += entry.message + "\n"; });
    }
    ~LogCapture() { Log::SetHandler(_previous); }
    std::string text;

private:
    Log::Handler _previous;
};

TEST(InputActionAssetTest, UnusableFilesAreRefusedWithAClearLogLine) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[]", "not an object"},
        {R"({"name": "x"})", "\"maps\" is missing"},
        {R"({"maps": {"Player": {}}})", "\"maps\" is missing or not a list"},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so that a message from an earlier case cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_EQ(InputActionAsset::Parse(c.json, "case.json"), nullptr) << c.json;
        // The name given as the second argument of Parse has to appear in the log, so that a
        // reader can tell which file was refused.
        EXPECT_NE(log.text.find("case.json"), std::string::npos) << log.text;
        EXPECT_NE(log.text.find(c.logged), std::string::npos) << log.text;
    }
}

TEST(InputActionAssetTest, BadEntriesAreSkippedAndTheRestIsKept) {
    LogCapture log;
    auto asset = InputActionAsset::Parse(R"({
      "controlSchemes": [{"name": "Pad", "devices": ["Gamepad", "Joystick"]}, {"devices": []}, 7],
      "maps": [
        {"name": "M", "actions": [
          {"name": "Jump", "type": "Hop", "bindings": [
            {"path": "<Gamepad>/buttonSouth", "groups": "Pad;Other"},
            {"path": "Gamepad/buttonSouth"},
            {"path": "<Wheel>/left"},
            {"composite": "3DVector", "parts": {}},
            {"composite": "2DVector", "parts": {"up": 5, "sideways": "<Keyboard>/x"}},
            {"composite": "2DVector", "parts": {"up": ["<Keyboard>/w", "<Keyboard>/upArrow"], "down": "bad"}},
            "text"
          ]},
          {"name": "Jump"},
          {"type": "Value"}
        ]},
        {"name": "M"},
        {"actions": []}
      ]})", "bad.json");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->Maps().size(), 1u);
    // The nameless scheme and the bare number 7 are dropped, which leaves Pad, without its unknown
    // Joystick.
    ASSERT_EQ(asset->ControlSchemes().size(), 1u);
    EXPECT_EQ(asset->ControlSchemes()[0].devices, (std::vector<InputDeviceKind>{InputDeviceKind::Gamepad}));
    // The scheme gives no binding group of its own, so its name serves as one.
    EXPECT_EQ(asset->ControlSchemes()[0].bindingGroup, "Pad");
    const auto& actions = asset->Maps()[0].actions;
    // The second Jump and the action without a name are gone; for duplicates the first one stays.
    ASSERT_EQ(actions.size(), 1u);
    // An unknown type does not cost the action its place: it falls back to Button.
    EXPECT_EQ(actions[0].type, InputActionType::Button);
    // Of seven bindings two survive: the plain button path and the last 2DVector. The 2DVector
    // before it has no usable part and disappears completely.
    ASSERT_EQ(actions[0].bindings.size(), 2u);
    EXPECT_EQ(actions[0].bindings[0].groups, (std::vector<std::string>{"Pad", "Other"}));
    // A direction may list several paths, and each becomes a part: two for up, none for the
    // unusable down.
    EXPECT_EQ(actions[0].bindings[1].parts.size(), 2u);
    for (const char* expected : {"unknown device \"Joystick\"", "unknown type \"Hop\"", "\"Gamepad/buttonSouth\"",
                                 "\"<Wheel>/left\"", "unknown composite \"3DVector\"", "part \"sideways\"",
                                 "a second action \"M/Jump\"", "a second map \"M\""}) {
        EXPECT_NE(log.text.find(expected), std::string::npos) << expected << "\n" << log.text;
    }
}

TEST(InputActionAssetTest, GameControlsBindEveryActionForItsSchemes) {
    auto asset = GameControls();
    ASSERT_NE(asset, nullptr);
    for (const char* scheme : {"Keyboard&Mouse", "Gamepad", "Touch"}) {
        EXPECT_NE(asset->FindControlScheme(scheme), nullptr) << scheme;
    }
    const std::string km = "Keyboard&Mouse", pad = "Gamepad", touch = "Touch";
    struct Case {
        const char* action;
        std::vector<std::string> schemes;
    };
    const Case player[] = {
        {"Move", {km, pad}}, {"Point", {km, touch}}, {"Press", {km, touch}}, {"Tap", {km, touch}},
        {"Click", {km, touch}}, {"Interact", {km, pad}}, {"Escape", {km, pad}}, {"Inventory", {km, pad}},
        {"QuestLog", {km, pad}}, {"TabChange", {km, pad}}, {"Map", {km, pad}}, {"Teashop", {km, pad}},
    };
    // An ASSERT inside this lambda returns from the lambda alone, so a missing action is reported
    // and the remaining ones are still checked.
    auto check = [&](const InputActionAsset::Map* map, const Case& c) {
        const auto* action = map->FindAction(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        for (const auto& scheme : c.schemes) {
            bool bound = false;
            for (const auto& binding : action->bindings) {
                // A binding without groups does not count, because the test asks for one that
                // names the scheme explicitly.
                bound = bound || (!binding.groups.empty() && binding.InGroup(scheme));
            }
            EXPECT_TRUE(bound) << c.action << " has no binding for " << scheme;
        }
    };
    const auto* map = asset->FindMap("Player");
    ASSERT_NE(map, nullptr);
    for (const auto& c : player) {
        check(map, c);
    }
    const auto* ui = asset->FindMap("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->actions.size(), 2u);
    check(ui, {"Interact", {km, pad}});
    check(ui, {"Escape", {km, pad}});
    // The pointer contact drives Tap before Press.
    auto index = [&](const char* name) { return map->FindAction(name) - map->actions.data(); };
    EXPECT_LT(index("Tap"), index("Press"));
}

}  // namespace
}  // namespace engine::testing
