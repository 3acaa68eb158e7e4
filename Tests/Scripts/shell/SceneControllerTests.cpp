#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/shell/AudioPlay.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PlayerController.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/SceneNames.h"
#include "Scripts/story/StoryVariables.h"
#include "Tests/Scripts/shell/PlayerFixture.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::GameObject;

TEST(SceneControllerNames, IsSceneLoadedComparesTheSceneNameAlone) {
    testing_support::TestEngine test;
    engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo");
    test.engine.StepFrames(2);
    for (const char* asked : {"Scenes/Demo", "Demo", "Other/Folder/Demo", "Demo.scene", "Scenes/Demo.scene",
                              "Scenes\\Demo"}) {
        EXPECT_TRUE(SceneController::IsSceneLoaded(asked)) << asked;
    }
    for (const char* asked : {"Dem", "Demo2", "", "Scenes/", "Scenes/World"}) {
        EXPECT_FALSE(SceneController::IsSceneLoaded(asked)) << asked;
    }
}

// "LastSavedScene" comes from a save file: only a content scene of the scene
// list is loaded; anything else starts the opening, with a warning.
TEST(SceneControllerNames, TheSavedSceneMustBeAContentSceneOfTheList) {
    testing_support::TestEngine test;
    struct Case {
        const char* saved;
        const char* loads;
        bool warns;
    };
    for (Case c : {Case{"", "Scenes/Opening", false}, Case{"Scenes/World", "Scenes/World", false},
                   Case{"Scenes/VirsHouse", "Scenes/VirsHouse", false}, Case{"Scenes/Nowhere", "Scenes/Opening", true},
                   Case{"../../save", "Scenes/Opening", true}, Case{"scenes/world", "Scenes/Opening", true},
                   Case{"Scenes/WorldBase", "Scenes/Opening", true}, Case{"Scenes/Init", "Scenes/Opening", true}}) {
        SCOPED_TRACE(c.saved);
        testing_support::LogCapture log;
        EXPECT_EQ(SceneController::SceneToLoad(c.saved), c.loads);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0);
    }
}

// The shipped scene list holds the game's scenes alone, so a save cannot
// name a test scene (one of them holds a second player).
TEST(SceneControllerNames, AGameWithoutTheTestListRefusesTheTestScenes) {
    testing_support::TempFolder data;
    engine::EngineOptions options;
    options.contentRoot = testing_support::ContentRoot();
    options.dataPath = data.Path();
    engine::Engine shipped(options);
    for (const char* scene : {"Tests/Scenes/PlayerWalk", "Tests/Scenes/Lifecycle", "Scenes/Demo"}) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(SceneController::SceneToLoad(scene), "Scenes/Opening");
    }
    EXPECT_EQ(SceneController::SceneToLoad("Scenes/World"), "Scenes/World");
}

// The base scene as the game loads it, with a conversation manager and an
// item facility that outlive scene loads, as the title menu leaves them.
class StartUp : public testing::Test {
protected:
    StartUp() {
        engine::Application::SetPlatform(engine::Platform::LinuxPlayer);
        SceneController::SaveDataInitialized = false;
    }

    engine::DialogueManager* Manager() {
        GameObject* object = GameObject::Create("DialogueManager");
        GameObject::DontDestroyOnLoad(object);
        auto* manager = object->AddComponent<engine::DialogueManager>();
        EXPECT_TRUE(manager->LoadDatabase("Dialogue/Database.json"));
        return manager;
    }

    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) test.engine.Step();
        return done();
    }

    bool LoadBase() {
        engine::SceneManager::Current().LoadSceneAsync(SceneController::BaseScene);
        test.engine.StepFrames(2);
        return SceneController::IsSceneLoaded(SceneController::BaseScene);
    }

    testing_support::TestEngine test;
};

// A new game: the gate opens, the opening comes on top with the player
// asleep. Leaving the base scene closes the gate, tears down the game state
// and leaves no trace of the opening; the next start runs it all again.
TEST_F(StartUp, ANewGameOpensTheGateAndLeavingTheBaseClosesIt) {
    Manager();
    auto catalog = engine::ItemCatalog::Parse(R"({"currency": {"key": "svaran"}, "items": []})", "inline");
    ASSERT_TRUE(catalog.Ok()) << catalog.Error();
    engine::InventorySystem::Instance().InitializeEmpty(catalog.Value());

    ASSERT_TRUE(LoadBase());
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/Opening"); }, 3));
    EXPECT_TRUE(SceneController::SaveDataInitialized);
    EXPECT_EQ(PlayerController::Instance()->State(), "Sleeping");
    EXPECT_EQ(StoryVariables().PlayerState(), "Sleeping");

    engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo");
    test.engine.StepFrames(3);
    EXPECT_FALSE(SceneController::SaveDataInitialized);
    EXPECT_FALSE(SceneController::IsSceneLoaded("Scenes/Opening")) << "a scene gone is not reported";
    EXPECT_FALSE(engine::InventorySystem::Instance().IsInitialized());
    EXPECT_EQ(engine::DialogueManager::Instance(), nullptr);

    Manager();
    ASSERT_TRUE(LoadBase());
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/Opening"); }, 3));
    EXPECT_TRUE(SceneController::SaveDataInitialized);
    EXPECT_EQ(PlayerController::Instance()->State(), "Sleeping");
}

// A continued game loads the saved scene awake and fades the title music out;
// a saved name that is not a content scene starts the opening instead.
TEST_F(StartUp, AContinuedGameLoadsTheSavedSceneAndFadesTheTitleMusic) {
    struct Case {
        const char* saved;
        const char* loads;
    };
    for (Case c : {Case{"Scenes/World", "Scenes/World"}, Case{"Scenes/Secret", "Scenes/Opening"}}) {
        SCOPED_TRACE(c.saved);
        Manager();
        StoryVariables().SetLastSavedScene(c.saved);
        engine::Ref<GameObject> music(GameObject::Create("TitleMusic"));
        music->SetTag(SceneController::TitleMusicTag);
        GameObject::DontDestroyOnLoad(music.Get());
        engine::Ref<engine::AudioSource> source(music->AddComponent<engine::AudioSource>());
        music->AddComponent<AudioPlay>();
        source->SetVolume(1);

        ASSERT_TRUE(LoadBase());
        ASSERT_TRUE(StepUntil([&] { return SceneController::IsSceneLoaded(c.loads); }, 3));
        EXPECT_EQ(PlayerController::Instance()->State(), "Walking") << "a save with a scene is not a new game";
        EXPECT_TRUE(!source || source->Volume() == 0) << "the title music is faded, or replaced by the scene's own";

        engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo");
        GameObject::Destroy(music);
        test.engine.StepFrames(3);
    }
}

// A saved scene that is listed but does not load once left the screen black
// for good: the start-up logs it, loads the opening instead and clears.
TEST_F(StartUp, ASavedSceneThatFailsToLoadFallsBackToTheOpening) {
    testing_support::LogCapture log;
    Manager();
    StoryVariables().SetLastSavedScene("Tests/Scenes/Broken");
    ASSERT_TRUE(LoadBase());
    ASSERT_TRUE(StepUntil([] { return SceneController::IsSceneLoaded("Scenes/Opening"); }, 3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not load Tests/Scenes/Broken; loading Scenes/Opening"));
    EXPECT_TRUE(StepUntil([] { return GameObject::Find("LoadingScreen") == nullptr; }, 3)) << "the screen clears";
    EXPECT_FALSE(LoadingScreen::ChangeUnderWay());
}

// A start-up whose load of the save throws.
class FailingSceneController : public SceneController {
protected:
    engine::Task<> LoadSaveData() override {
        throw std::runtime_error("the save store is gone");
        co_return;
    }
};

class FailingStartUp : public player_tests::PlayerFixture {};

// An exception in the start-up once left the title's black screen up for
// good. It is logged, the gate stays closed, and the popup's action returns
// to the title, whose menu nothing covers.
TEST_F(FailingStartUp, AnExceptionIsLoggedAndTheGameReturnsToTheTitle) {
    testing_support::LogCapture log;
    SceneController::SaveDataInitialized = false;
    LoadingScreen::Open([](LoadingScreen& screen) { screen.FadingScreen->SetAlpha(1); });
    Frames(3);
    player->SetHandleInputActive(false);
    engine::Ref<LoadingScreen> screen(LoadingScreen::Instance());
    ASSERT_TRUE(screen);

    GameObject::Create("SceneController")->AddComponent<FailingSceneController>();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Start-up failed: the save store is gone"));
    EXPECT_FALSE(SceneController::SaveDataInitialized);
    GameObject* popup = GameObject::Find("PopupNotify");
    ASSERT_NE(popup, nullptr) << "the player is told";
    EXPECT_EQ(popup->GetComponent<PopupNotify>()->NoticeId(), SceneController::StartUpFailedNotice);
    popup->GetComponent<PopupNotify>()->OnInteract();
    Seconds(1);
    EXPECT_TRUE(SceneNames::IsLoaded(SceneNames::Title));
    EXPECT_FALSE(screen) << "the black screen is gone";
}

}  // namespace
