#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Dialogue/HeadlessAlertPanel.h"
#include "Engine/Rendering/Light.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIText.h"
#include "Scripts/shell/NotificationUI.h"
#include "Scripts/shell/TimeController.h"
#include "Scripts/shell/TriggerSceneLoader.h"
#include "Tests/Scripts/saving/SavingFixture.h"
#include "Tests/Support/RunTask.h"

namespace {

using engine::GameObject;
using testing_support::LogCapture;

// The dial of the HUD in the base scene, under the saving fixture's player,
// conversation manager and "Scenes/Demo" on top: a caption, the world light,
// the minimap with the village's places, and the nightfall scene change that
// loads the scene on top again.
class ClockTest : public saving_tests::SavingFixture {
protected:
    ClockTest() {
        TimeController::SetRunning(true);
        NotificationUI::ClearQueue();
        manager->System().Alerts().SetPanel(&alerts);
        SceneController::SaveDataInitialized = true;

        // The base scene is the player's; the fixture's load made the scene on top the active one.
        engine::SceneManager::Current().SetActiveScene(playerObject->GetScene());
        dial = GameObject::Create("TimeDial");
        dial->SetTag("UI/TimeDial");
        nightfall = dial->AddComponent<TriggerSceneLoader>();
        nightfall->Id = "Nightfall";
        nightfall->DisableAutoTrigger = true;
        nightfall->OverrideDuration = 0.1f;
        GameObject* caption = GameObject::Create("Caption");
        caption->GetTransform().SetParent(&dial->GetTransform());
        GameObject* sun = GameObject::Create("Sun");
        light = sun->AddComponent<engine::Light>();
        GameObject* map = GameObject::Create("Map");
        map->GetTransform().SetParent(&dial->GetTransform());
        GameObject* targets = GameObject::Create("MapTargets");
        targets->GetTransform().SetParent(&dial->GetTransform());

        clock = dial->AddComponent<TimeController>();
        clock->TimeDisplay = caption->AddComponent<engine::UIText>();
        clock->WorldLight = light;
        clock->LightColours = engine::Gradient({{engine::Color(1, 1, 1, 1), 0}, {engine::Color(0.2f, 0.2f, 0.6f, 1), 1}},
                                               {{1, 0}, {1, 1}});
        clock->LightIntensity = engine::AnimationCurve::Linear(0, 1, 1, 0.4f);
        clock->Map = map->AddComponent<engine::RectTransform>();
        markers = targets->AddComponent<engine::RectTransform>();
        clock->MapTargets = markers;
        clock->MapData.address = "UI/MapTargets.asset";
        clock->TeaTime = 0.7f;
    }
    ~ClockTest() override {
        manager->System().Alerts().SetPanel(nullptr);
        NotificationUI::ClearQueue();
        for (NotificationUI* card : Cards()) GameObject::Destroy(&card->GetGameObject());
        TimeController::SetRunning(true);
        Frames(1);
    }

    // Story variables before the clock's first frame (or a restart).
    void Story(double timeOfDay, double timeOfNight = 0, double timeInDay = 720, double nightDuration = 240) {
        StoryVariables story;
        story.Set("TimeOfDay", engine::DialogueValue::Float(timeOfDay));
        story.Set("TimeOfNight", engine::DialogueValue::Float(timeOfNight));
        story.Set("TimeInDay", engine::DialogueValue::Float(timeInDay));
        story.Set("NightDuration", engine::DialogueValue::Float(nightDuration));
    }
    // A scene loaded on top stands for a freshly loaded clock.
    void Restart() {
        engine::SceneManager::Current().UnloadSceneAsync("Scenes/Other");
        Frames(1);
        LoadContentScene("Scenes/Other");
    }
    std::vector<NotificationUI*> Cards() {
        std::vector<NotificationUI*> cards;
        for (GameObject* object : test.engine.GetWorld().Objects()) {
            auto* card = object->IsDestroyed() ? nullptr : object->GetComponent<NotificationUI>();
            if (card && !card->Closing()) cards.push_back(card);
        }
        return cards;
    }
    void CloseCards() {
        for (NotificationUI* card : Cards()) card->CloseUI();
        Frames(2);
    }
    std::string Caption() { return clock->TimeDisplay->Text(); }
    static int Count(const LogCapture& log, const std::string& line) {
        int count = 0;
        for (const auto& entry : log.Entries()) count += entry.message == line ? 1 : 0;
        return count;
    }
    // Marker objects made under the minimap's marker container (which
    // outlives the clock component).
    int Markers() {
        int count = 0;
        for (engine::Transform* child : markers->GetTransform().Children()) {
            count += child->GetGameObject().IsDestroyed() ? 0 : 1;
        }
        return count;
    }

    engine::HeadlessAlertPanel alerts;
    GameObject* dial = nullptr;
    TriggerSceneLoader* nightfall = nullptr;
    engine::Light* light = nullptr;
    TimeController* clock = nullptr;
    engine::RectTransform* markers = nullptr;
};

// The time of day is the elapsed count over the day's length, taken before
// the count moves on; a length that is not positive never reaches the
// division.
TEST(ClockFraction, ADayLengthThatIsNotPositiveFallsBackAtTheDivision) {
    struct Case {
        double elapsed, length;
        float expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (Case c : {Case{360, 720, 0.5f}, Case{15, 10, 1.5f}, Case{72, 0, 0.1f}, Case{72, -5, 0.1f},
                   Case{72, nan, 0.1f}, Case{72, inf, 0.1f}}) {
        SCOPED_TRACE(std::to_string(c.elapsed) + " / " + std::to_string(c.length));
        EXPECT_FLOAT_EQ(TimeController::Fraction(c.elapsed, c.length, 720), c.expected);
    }
    EXPECT_FLOAT_EQ(TimeController::SunAngle(0, 0), 44);
    EXPECT_FLOAT_EQ(TimeController::SunAngle(1, 0), -44);
}

TEST_F(ClockTest, TimeOfDayComesFromTheElapsedCountAndTheDayLength) {
    struct Case {
        const char* name;
        double start, timeInDay;
        float speed, debugTimeInDay;
        int seconds;
        float expected;
    };
    for (Case c : {Case{"a plain day", 0, 720, 1, 0, 9, 9.0f / 720},
                   Case{"from the saved time", 0.5, 100, 2, 0, 3, 0.56f},
                   Case{"the content's short day", 0, 720, 1, 20, 5, 0.25f},
                   Case{"one tick behind the count", 0.25, 40, 10, 0, 0, 0.25f}}) {
        SCOPED_TRACE(c.name);
        Story(c.start, 0, c.timeInDay);
        clock->TimeSpeed = c.speed;
        clock->DebugTimeInDay = c.debugTimeInDay;
        Restart();
        Seconds(c.seconds + 0.5);
        EXPECT_NEAR(clock->TimeOfDay, c.expected, 1e-5);
        EXPECT_NEAR(StoryVariables().TimeOfDay(), c.expected, 1e-5) << "written every tick";
    }
}

// A short day in content runs through all four states: each state's action
// once per clock, the tea-time prompt once, the nightfall change once; the
// clock made by the change starts at night, shows the night alert, counts
// the night and puts the player to sleep. Light follows the time.
TEST_F(ClockTest, ADayRunsThroughItsStatesEachActionOnce) {
    LogCapture log;
    int demoLoads = 0;
    auto loads = engine::SceneManager::Current().SceneLoaded.Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
        demoLoads += scene.Name() == "Scenes/Demo" ? 1 : 0;
    });
    StoryVariables().SetDayNumber(2);
    Story(0, 0, 10, 4);
    Frames(1);  // the clock's first frame
    EXPECT_EQ(TimeController::CurrentState(), TimeState::Day);
    EXPECT_EQ(Caption(), "Day 3");
    EXPECT_FLOAT_EQ(light->Intensity(), 1);

    Seconds(7.5);  // 0.7 is tea time exactly: still day
    EXPECT_EQ(TimeController::CurrentState(), TimeState::Day);
    Seconds(1);
    EXPECT_EQ(TimeController::CurrentState(), TimeState::Teatime);
    EXPECT_EQ(Caption(), "Tea time");
    Frames(2);
    ASSERT_EQ(Cards().size(), 1u) << "the tea-time prompt";
    EXPECT_FALSE(TimeController::Running()) << "the prompt stops the clock";
    Seconds(3);
    EXPECT_NEAR(clock->TimeOfDay, 0.8f, 1e-5);
    Tap("<Keyboard>/escape");
    EXPECT_TRUE(TimeController::Running()) << "refusing starts it again";
    EXPECT_LT(light->Intensity(), 0.75f);

    Seconds(2.5);  // 0.9, then 1.0: nightfall
    EXPECT_EQ(TimeController::CurrentState(), TimeState::Night);
    Seconds(2);
    EXPECT_EQ(demoLoads, 1) << "the scene on top came again for the night";
    EXPECT_EQ(alerts.Shown(), std::vector<std::string>{"Night has fallen. Time to go home to bed."});
    EXPECT_EQ(Caption(), "Night");
    EXPECT_NE(player->State(), "Sleeping");

    Seconds(5);
    EXPECT_EQ(TimeController::CurrentState(), TimeState::Sleep);
    EXPECT_EQ(player->State(), "Sleeping");
    EXPECT_NEAR(clock->TimeOfDay, 1.0f, 1e-5) << "a clock that started at night keeps its time of day";
    Seconds(4);
    EXPECT_EQ(Count(log, "Day clock: Day"), 1);
    EXPECT_EQ(Count(log, "Day clock: Teatime"), 1);
    EXPECT_EQ(Count(log, "Day clock: Night"), 2) << "the nightfall clock and the one made by the change";
    EXPECT_EQ(Count(log, "Day clock: Sleep"), 1);
    EXPECT_EQ(demoLoads, 1);
    EXPECT_EQ(Cards().size(), 0u);
}

// Saved at each state and loaded through the save facade, the time comes
// back and the next clock runs that state's action once, and only that one.
TEST_F(ClockTest, EachStateRunsItsActionOnceAcrossASaveAndLoad) {
    struct Case {
        const char* name;
        double timeOfDay, timeOfNight;
        TimeState state;
        const char* line;
    };
    for (Case c : {Case{"day", 0.3, 0, TimeState::Day, "Day clock: Day"},
                   Case{"tea time", 0.8, 0, TimeState::Teatime, "Day clock: Teatime"},
                   Case{"night", 1.2, 0.25, TimeState::Night, "Day clock: Night"},
                   Case{"sleep", 1.2, 1, TimeState::Sleep, "Day clock: Sleep"}}) {
        SCOPED_TRACE(c.name);
        player->SwitchToState("Walking");
        Story(c.timeOfDay, c.timeOfNight);
        Restart();
        CloseCards();
        TimeController::SetRunning(true);
        std::optional<SaveResult> saved;
        player->SaveGame([&saved](SaveResult r) { saved = r; });
        Frames(1);
        ASSERT_EQ(saved, SaveResult::Saved);

        ASSERT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        manager->System().Alerts().SetPanel(&alerts);
        player->SwitchToState("Walking");
        testing_support::RunTask(test.engine, SaveLoadSystem::LoadAndApplyActiveSaveData());
        ASSERT_FALSE(SaveLoadSystem::LoadFailed());
        EXPECT_NEAR(StoryVariables().TimeOfDay(), c.timeOfDay, 1e-3);

        LogCapture log;
        Restart();
        Seconds(3);
        EXPECT_EQ(TimeController::CurrentState(), c.state);
        EXPECT_EQ(Count(log, c.line), 1);
        EXPECT_EQ(Count(log, "Day clock: Day") + Count(log, "Day clock: Teatime") + Count(log, "Day clock: Night") +
                      Count(log, "Day clock: Sleep"),
                  1)
            << "no other state's action";
        EXPECT_EQ(Cards().size(), c.state == TimeState::Teatime ? 1u : 0u);
        EXPECT_EQ(player->State() == "Sleeping", c.state == TimeState::Sleep);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Scene unloaded Scenes/Demo")) << "no nightfall change";
        CloseCards();
    }
}

// While the switch is off, by a world action or under a blocking screen,
// the time of day stands and the play time still grows by one a second.
TEST_F(ClockTest, TheClockStandsWhileStoppedOrUnderABlockingScreen) {
    struct Case {
        const char* name;
        std::function<void()> stop, resume;
    };
    std::vector<Case> cases = {
        {"the switch", [] { TimeController::SetRunning(false); }, [] { TimeController::SetRunning(true); }},
        {"a blocking screen", [&] { player->OnBlockingUIOpened(true); }, [&] { player->OnBlockingUIOpened(false); }},
        {"two blocking screens",
         [&] {
             player->OnBlockingUIOpened(true);
             player->OnBlockingUIOpened(true);
         },
         [&] {
             player->OnBlockingUIOpened(false);
             player->OnBlockingUIOpened(false);
         }},
    };
    Story(0.1, 0, 100);
    Restart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(1);
        c.stop();
        const float before = clock->TimeOfDay;
        const std::int64_t playTime = StoryVariables().PlayTime();
        Seconds(5);
        Seconds(3);
        EXPECT_FLOAT_EQ(clock->TimeOfDay, before);
        EXPECT_NEAR(StoryVariables().PlayTime(), playTime + 8, 1);
        c.resume();
        Seconds(3);
        EXPECT_GT(clock->TimeOfDay, before);
    }
    // A time limit is stored and stops the clock only when the day is past it.
    clock->TimeOfDay = 0.3f;
    for (auto [limit, running, stored] : {std::tuple{"Morning", false, 0.2}, std::tuple{"Noon", true, 0.4},
                                          std::tuple{"Teatime", true, 0.4}}) {
        SCOPED_TRACE(limit);
        LogCapture log;
        TimeController::SetRunning(true);
        clock->SetLimit(limit);
        EXPECT_EQ(TimeController::Running(), running);
        EXPECT_NEAR(StoryVariables().TimeLimit(), stored, 1e-6);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Setting invalid time limit Teatime"),
                  std::string(limit) == "Teatime");
    }
}
}  // namespace

namespace {

// The minimap keeps the player at its centre; a marked place far off is held
// on the rim and comes back to its place when the player nears it.
TEST_F(ClockTest, TheMarkerStandsAtItsPlaceOrOnTheRim) {
    clock->MapFactor = 0;
    Frames(1);
    clock->HighlightMapTarget("Far meadow");  // (300, 0, 0)
    Frames(2);
    ASSERT_EQ(Markers(), 1);
    engine::RectTransform* marker = clock->HighlightedLocation()->Marker.Get();
    ASSERT_NE(marker, nullptr);
    auto onScreen = [&] { return marker->AnchoredPosition() + clock->MapTargets->AnchoredPosition(); };
    EXPECT_NEAR(onScreen().x, 89, 1e-3) << "300 units away: on the rim";
    EXPECT_NEAR(onScreen().y, 0, 1e-3);
    EXPECT_EQ(clock->Map->AnchoredPosition(), glm::vec2(0, 0));

    playerObject->GetTransform().SetPosition({250, 0, 0});
    Frames(1);
    EXPECT_EQ(clock->Map->AnchoredPosition(), glm::vec2(-250, 0)) << "the map moves under the centre";
    EXPECT_NEAR(onScreen().x, 50, 1e-3) << "50 units away: at its place";
    EXPECT_EQ(marker->AnchoredPosition(), glm::vec2(300, 0));
}

// Marking waits for the marker's template: the newest request made meanwhile
// (a place or none) is what stands when it arrives, a failed load lets later
// marks through, and a marker that arrives after the clock is gone is dropped.
TEST_F(ClockTest, MarkRequestsDuringTheMarkersLoadEndWithTheNewest) {
    Frames(1);
    clock->HighlightMapTarget("Well");
    clock->HighlightMapTarget("House");
    Frames(3);
    EXPECT_EQ(clock->HighlightedName(), "House");
    EXPECT_EQ(Markers(), 1);
    EXPECT_EQ(clock->HighlightedLocation()->Location, glm::vec3(8, 0, 8));

    clock->HighlightMapTarget("Boat");
    clock->RemoveMapHighlight();
    Frames(3);
    EXPECT_FALSE(clock->HighlightedLocation().has_value()) << "the removal during the load holds";
    EXPECT_EQ(Markers(), 0);

    clock->HighlightMapTarget("No such place");
    Frames(2);
    EXPECT_EQ(Markers(), 0) << "a place the map does not know is ignored";

    {
        LogCapture log;
        clock->MarkerTemplate.address = "UI/NoMarker.template";
        clock->HighlightMapTarget("Well");
        Frames(3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No minimap marker could be made from UI/NoMarker.template"));
    }
    clock->MarkerTemplate.address = TimeController::DefaultMarkerTemplate;
    clock->HighlightMapTarget("Signpost");
    Frames(3);
    EXPECT_EQ(clock->HighlightedName(), "Signpost") << "a failed load does not block later marks";
    EXPECT_EQ(Markers(), 1);

    clock->RemoveMapHighlight();
    clock->HighlightMapTarget("Well");
    GameObject::Destroy(clock);
    Frames(3);
    EXPECT_EQ(Markers(), 0) << "made after the clock was gone: dropped";
}

}  // namespace

namespace {

// A content scene set up by the time of day on its first frame: its light
// from "TimeOfDay", the day's or the night's objects, and the evening
// teashop's own (this scene file bears its name).
TEST_F(ClockTest, AContentSceneIsSetUpByTheTimeOfDay) {
    struct Case {
        double timeOfDay;
        bool dayStall, lantern;
        float intensity;
    };
    for (Case c : {Case{0.5, true, false, 0.75f}, Case{1.0, false, true, 0.5f}, Case{1.3, false, true, 0.5f}}) {
        SCOPED_TRACE(c.timeOfDay);
        Story(c.timeOfDay);
        engine::SceneManager::Current().UnloadSceneAsync("Tests/Scenes/World_EveningTeashop");
        Frames(1);
        LoadContentScene("Tests/Scenes/World_EveningTeashop");
        GameObject* lamp = GameObject::Find("Lamp");
        ASSERT_NE(lamp, nullptr);
        EXPECT_FLOAT_EQ(lamp->GetComponent<engine::Light>()->Intensity(), c.intensity);
        EXPECT_EQ(GameObject::Find("DayStall") != nullptr, c.dayStall);
        EXPECT_EQ(GameObject::Find("NightLantern") != nullptr, c.lantern);
        EXPECT_NE(GameObject::Find("Customers"), nullptr) << "the evening teashop's objects, by its name";
    }
}

}  // namespace

namespace {

// The opening is the night before the first day: the clock holds there, its
// dial hidden, and starts with the first scene after it.
TEST_F(ClockTest, NoClockRunsInTheOpening) {
    auto* group = dial->AddComponent<engine::CanvasGroup>();
    emptyScenes = [](const std::string& name) { return name == "Scenes/Opening" || name == "Scenes/Other"; };
    engine::SceneManager::Current().UnloadSceneAsync("Scenes/Demo");
    LoadContentScene("Scenes/Opening");
    LogCapture log;
    const std::int64_t playTime = StoryVariables().PlayTime();
    Seconds(4);
    EXPECT_EQ(StoryVariables().PlayTime(), playTime);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Day clock:"));
    EXPECT_FLOAT_EQ(group->Alpha(), 0);

    engine::SceneManager::Current().UnloadSceneAsync("Scenes/Opening");
    LoadContentScene("Scenes/Other");
    Seconds(2.5);
    EXPECT_EQ(Count(log, "Day clock: Day"), 1);
    EXPECT_GE(StoryVariables().PlayTime(), playTime + 2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

}  // namespace
