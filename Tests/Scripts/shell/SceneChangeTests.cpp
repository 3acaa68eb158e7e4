#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/shell/LoadingScreen.h"
#include "Scripts/shell/PopupNotify.h"
#include "Scripts/shell/SceneController.h"
#include "Scripts/shell/TriggerSceneLoader.h"
#include "Tests/Scripts/shell/PlayerFixture.h"

namespace {

using engine::GameObject;
using player_tests::PlayerFixture;

// A light scene to change to.
constexpr const char* Target = "Scenes/Demo";
constexpr double Frame = 1.0 / 60.0;

class SceneChange : public PlayerFixture {
protected:
    SceneChange() : PlayerFixture(engine::Platform::LinuxPlayer, false) {}

    TriggerSceneLoader* Loader(const std::string& id, const std::string& scene = Target) {
        if (!loaderObject) loaderObject = GameObject::Create("Loaders");
        auto* loader = loaderObject->AddComponent<TriggerSceneLoader>();
        loader->Id = id;
        loader->ScenePath = scene;
        return loader;
    }

    // The open loading screen, once its template is made.
    LoadingScreen* OpenScreen() {
        for (int i = 0; i < 10 && !LoadingScreen::Instance(); ++i) Frames();
        return LoadingScreen::Instance();
    }

    static float Alpha(const engine::Ref<LoadingScreen>& screen) {
        return screen && screen->FadingScreen ? screen->FadingScreen->Alpha() : 0.0f;
    }

    // Seconds from now until the scene has loaded, the screen is black, the
    // clearing has begun and the screen is gone.
    struct Timeline {
        double black = -1, loaded = -1, clearing = -1, gone = -1;
    };
    Timeline Watch(double seconds) {
        Timeline times;
        engine::Ref<LoadingScreen> screen;
        bool sceneLoaded = false;
        auto loaded = engine::SceneManager::Current().SceneLoaded.Subscribe(
            [&](engine::Scene&, engine::LoadSceneMode) { sceneLoaded = true; });
        for (double t = 0; t < seconds; t += Frame) {
            Frames();
            if (!screen) screen = LoadingScreen::Instance();
            if (sceneLoaded && times.loaded < 0) times.loaded = t;
            float alpha = Alpha(screen);
            if (times.black < 0 && alpha >= 1) times.black = t;
            if (times.loaded >= 0 && times.clearing < 0 && alpha < 1) times.clearing = t;
            if (times.clearing >= 0 && times.gone < 0 && !screen) times.gone = t;
        }
        return times;
    }

    GameObject* loaderObject = nullptr;
};

// The darkening takes the trigger's own time (0.3 s when it sets none); the
// clearing takes as long again, after a pause of one second once the scene
// has loaded.
TEST_F(SceneChange, DarkeningAndClearingFollowTheTriggersDuration) {
    struct Case {
        float overrideDuration;
        double expected;
    };
    for (Case c : {Case{0, 0.3}, Case{2, 2.0}, Case{-1, 0.3}}) {
        SCOPED_TRACE(c.overrideDuration);
        TriggerSceneLoader* loader = Loader("Case");
        loader->OverrideDuration = c.overrideDuration;
        loader->Trigger();
        Timeline times = Watch(c.expected * 2 + 2);
        // The template is made on a later frame, so the darkening starts a frame or two late.
        EXPECT_NEAR(times.black, c.expected, 4 * Frame);
        EXPECT_GE(times.loaded, times.black);
        EXPECT_NEAR(times.clearing - times.loaded, LoadingScreen::ClearingDelay, 3 * Frame);
        EXPECT_NEAR(times.gone - times.clearing, c.expected, 3 * Frame);
        EXPECT_TRUE(player->HandleInputActive()) << "the change gives the input back";
        engine::SceneManager::Current().UnloadSceneAsync(Target);
        GameObject::Destroy(loaderObject);
        loaderObject = nullptr;
        Frames(2);
    }
}

TEST_F(SceneChange, FadeoutOnABlackOverlayCallsBackAtOnceWithoutTheActivityAnimation) {
    LoadingScreen::Open(nullptr);
    LoadingScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->FadingScreen->SetAlpha(1);
    bool called = false;
    screen->Fadeout(0.5f, [&] { called = true; }, false);
    EXPECT_TRUE(called) << "no tween to wait for";
    engine::Transform* anim = screen->GetTransform().Find(LoadingScreen::LoadingAnimName);
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->GetGameObject().ActiveSelf());

    // From clear, the activity animation shows once black.
    screen->FadingScreen->SetAlpha(0);
    called = false;
    screen->Fadeout(0.5f, [&] { called = true; }, false);
    EXPECT_FALSE(called);
    Seconds(0.6);
    EXPECT_TRUE(called);
    EXPECT_TRUE(anim->GetGameObject().ActiveSelf());
}

TEST_F(SceneChange, OpeningWhileAScreenClearsAfterALoadMakesASecondScreen) {
    Loader("First")->Trigger();
    LoadingScreen* first = OpenScreen();
    ASSERT_NE(first, nullptr);
    engine::Ref<LoadingScreen> firstRef(first);
    for (int i = 0; i < 60 && LoadingScreen::Instance(); ++i) Frames();
    ASSERT_EQ(LoadingScreen::Instance(), nullptr) << "the loaded scene starts the clearing";
    ASSERT_TRUE(firstRef) << "still clearing";

    LoadingScreen* second = nullptr;
    LoadingScreen::Open([&](LoadingScreen& screen) { second = &screen; });
    Frames(3);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, firstRef.Get());
    Seconds(1.5);
    EXPECT_FALSE(firstRef) << "the first one clears and goes";
    EXPECT_EQ(LoadingScreen::Instance(), second);
}

// Firing by id picks the loader of that id on the object; a given unload
// scene stays with it for later firings.
TEST_F(SceneChange, TriggerWithIdReplacesTheUnloadSceneForLaterUses) {
    testing_support::LogCapture log;
    TriggerSceneLoader* sleep = Loader("Sleep");
    TriggerSceneLoader* other = Loader("Other");
    sleep->UnloadScenePath = "Scenes/VirsHouse";

    sleep->TriggerWithId("Missing");
    Frames(3);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "no loader has that id";

    other->TriggerWithId("Sleep", "Scenes/World");
    EXPECT_EQ(sleep->UnloadScenePath, "Scenes/World");
    EXPECT_EQ(other->UnloadScenePath, "");
    Seconds(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Scene to unload is not loaded: Scenes/World"));

    log.Clear();
    engine::SceneManager::Current().UnloadSceneAsync(Target);
    other->TriggerWithId("Sleep");
    Seconds(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Scene to unload is not loaded: Scenes/World"))
        << "the replaced unload scene is used again";
}

// Unloading a scene that is not there once left the screen black with the
// input frozen; the change goes on at once and ends like any other.
TEST_F(SceneChange, UnloadingASceneThatIsNotLoadedGoesOnAtOnce) {
    testing_support::LogCapture log;
    TriggerSceneLoader* loader = Loader("Door");
    loader->UnloadScenePath = "Scenes/Nowhere";
    loader->PlayerPosition = {3, 0, 4};
    loader->Trigger();
    Frames(2);
    EXPECT_FALSE(player->HandleInputActive()) << "frozen while darkening";
    Seconds(0.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Scene to unload is not loaded: Scenes/Nowhere"));
    EXPECT_TRUE(SceneController::IsSceneLoaded(Target));
    Seconds(1.5);
    EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr) << "cleared and gone";
    EXPECT_TRUE(player->HandleInputActive());
    EXPECT_EQ(playerObject->GetTransform().Position(), glm::vec3(3, 0, 4)) << "placed all the same";
}

// The unload scene is matched by name alone, like IsSceneLoaded, and
// unloaded under the name it was loaded by.
TEST_F(SceneChange, TheSceneToUnloadIsFoundByNameAlone) {
    engine::SceneManager::Current().LoadSceneAsync(Target, engine::LoadSceneMode::Additive);
    Frames(2);
    ASSERT_TRUE(SceneController::IsSceneLoaded(Target));
    TriggerSceneLoader* loader = Loader("Back", "Scenes/VirsHouse");
    loader->UnloadScenePath = "Demo";
    loader->Trigger();
    Seconds(0.6);
    EXPECT_FALSE(SceneController::IsSceneLoaded(Target));
    EXPECT_TRUE(SceneController::IsSceneLoaded("VirsHouse"));
}

// A scene that cannot load raises no loaded event; the screen must not stay
// black, and the player is told.
TEST_F(SceneChange, ASceneThatCannotLoadStillClearsTheScreen) {
    testing_support::LogCapture log;
    Loader("Broken", "Scenes/Nowhere")->Trigger();
    Seconds(0.6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene change could not load Scenes/Nowhere"));
    EXPECT_EQ(LoadingScreen::Instance(), nullptr);
    Seconds(1.5);
    EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
    EXPECT_TRUE(player->HandleInputActive());
    GameObject* popup = GameObject::Find("PopupNotify");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<PopupNotify>()->NoticeId(), LoadingScreen::SceneLoadFailedNotice);
}

// One change at a time in the whole game, decided before any screen is made:
// a second trigger, fired before the first screen exists or while the change
// runs, loads nothing and leaves the running change as it was (the player
// lands at the first door's spot, after the first door's darkening).
TEST_F(SceneChange, ASecondTriggerIsRefusedAndChangesNothing) {
    testing_support::LogCapture log;
    int loads = 0;
    auto counter = engine::SceneManager::Current().SceneLoaded.Subscribe(
        [&](engine::Scene& scene, engine::LoadSceneMode) { loads += scene.Name() == Target; });
    TriggerSceneLoader* first = Loader("First");
    first->PlayerPosition = {3, 0, 4};
    first->OverrideDuration = 1;
    TriggerSceneLoader* second = Loader("Second");
    second->PlayerPosition = {9, 0, 9};
    second->OverrideDuration = 0.1f;

    first->Trigger();
    second->Trigger();
    EXPECT_TRUE(LoadingScreen::ChangeUnderWay());
    Frames(3);
    LoadingScreen* screen = LoadingScreen::Instance();
    ASSERT_NE(screen, nullptr);
    second->Trigger();
    EXPECT_FLOAT_EQ(screen->FadeDuration, 1) << "the refused trigger wrote nothing into the change";
    Seconds(0.5);
    EXPECT_FALSE(SceneController::IsSceneLoaded(Target)) << "still darkening over the first door's second";
    Seconds(2.5);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already under way"));
    EXPECT_EQ(playerObject->GetTransform().Position(), glm::vec3(3, 0, 4));
    EXPECT_FALSE(LoadingScreen::ChangeUnderWay());
    EXPECT_TRUE(player->HandleInputActive());
}

// A screen clearing after a fade-in-out destroys itself: a trigger then makes
// a screen of its own instead of handing its change to the dying one.
TEST_F(SceneChange, ATriggerWhileAFadeInOutClearsGetsAScreenOfItsOwn) {
    bool faded = false;
    LoadingScreen::FadeInOut([&] { faded = true; });
    for (int i = 0; i < 120 && !faded; ++i) Frames();
    ASSERT_TRUE(faded);
    Frames();
    EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "a clearing screen is not open any more";

    Loader("Door")->Trigger();
    Seconds(1.5);
    EXPECT_TRUE(SceneController::IsSceneLoaded(Target));
    Seconds(1.5);
    EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
    EXPECT_TRUE(player->HandleInputActive()) << "the change ran to its end";
}

// Only the player walking in fires a volume, and only when it fires by itself.
TEST_F(SceneChange, TheVolumeFiresForThePlayerAlone) {
    struct Case {
        const char* visitor;
        bool disabled;
        bool fires;
    };
    for (Case c : {Case{"Player", false, true}, Case{"Villager", false, false}, Case{"Player", true, false}}) {
        SCOPED_TRACE(std::string(c.visitor) + (c.disabled ? " disabled" : ""));
        GameObject* volume = GameObject::Create("Door");
        volume->GetTransform().SetPosition({10, 0, 10});
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* loader = volume->AddComponent<TriggerSceneLoader>();
        loader->ScenePath = Target;
        loader->DisableAutoTrigger = c.disabled;
        GameObject* visitor = GameObject::Create(c.visitor);
        visitor->GetTransform().SetPosition({20, 0, 20});
        visitor->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        Frames(2);
        visitor->GetTransform().SetPosition({10, 0, 10});
        Frames(4);
        EXPECT_EQ(LoadingScreen::Instance() != nullptr, c.fires);
        Seconds(2);
        engine::SceneManager::Current().UnloadSceneAsync(Target);
        GameObject::Destroy(volume);
        GameObject::Destroy(visitor);
        Frames(2);
    }
}

// A game that ends while the screen's template is still being made leaves no
// change behind for the next one (and, under the leak checker, no memory).
TEST(SceneChangeLife, AGameEndedMidChangeLeavesNoChangeBehind) {
    {
        testing_support::TestEngine test;
        LoadingScreen::Open([](LoadingScreen&) {});
        ASSERT_TRUE(LoadingScreen::RequestChange(SceneChangeRequest{Target, {}, std::nullopt, {}, 0.3f, {}}));
        EXPECT_TRUE(LoadingScreen::ChangeUnderWay());
    }
    EXPECT_FALSE(LoadingScreen::ChangeUnderWay());
}

}  // namespace
