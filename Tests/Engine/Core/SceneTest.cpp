/*
 * Loads and unloads scenes through the SceneManager and checks results, events and surviving
 * objects. A request only returns a handle; the work is done while the engine steps, so each test
 * steps before it reads the result. Failures also complete the handle, with a false result and a
 * line in the log.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Tests/Engine/Core/Recorder.h"
#include "Tests/Support/TestEngine.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::LogLevel;

namespace {

// The references bind to the engine inside the first member, so that member has to stay declared
// first.
class SceneTest : public ::testing::Test {
protected:
    testing_support::TestEngine test;
    engine::Engine& engine = test.engine;
    engine::SceneManager& scenes = engine.Scenes();
};

TEST_F(SceneTest, LoadsCompleteOnALaterFrameWithEvents) {
    std::vector<std::string> events;
    auto loadedToken = scenes.SceneLoaded.Subscribe([&](engine::Scene& scene, LoadSceneMode mode) {
        events.push_back("loaded " + scene.Name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
    });
    auto unloadedToken = scenes.SceneUnloaded.Subscribe([&](engine::Scene& scene) {
        events.push_back("unloaded " + scene.Name());
    });
    auto first = scenes.LoadSceneAsync("Scenes/Demo");
    // Nothing may complete within the request itself, so a caller has time to use the handle
    // before the scene appears.
    EXPECT_FALSE(first.IsCompleted());
    engine.Step();
    EXPECT_TRUE(first.Result());
    scenes.LoadSceneAsync("Tests/Scenes/Lifecycle", LoadSceneMode::Additive);
    engine.Step();
    EXPECT_EQ(scenes.LoadedSceneNames(), (std::vector<std::string>{"Scenes/Demo", "Tests/Scenes/Lifecycle"}));
    EXPECT_EQ(GameObject::Find("A")->GetScene()->Name(), "Tests/Scenes/Lifecycle");

    auto unload = scenes.UnloadSceneAsync("Tests/Scenes/Lifecycle");
    engine.Step();
    EXPECT_TRUE(unload.Result());
    // The unload has completed by now; one more step leaves time for its objects to be destroyed
    // before they are looked up.
    engine.Step();
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // Keeper came with the first scene, which the additive load and its unload must leave alone.
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Scenes/Demo single", "loaded Tests/Scenes/Lifecycle additive",
                                                "unloaded Tests/Scenes/Lifecycle"}));
}

TEST_F(SceneTest, UnloadingASceneThatIsNotLoadedCompletesWithAFailure) {
    testing_support::LogCapture log;
    auto unload = scenes.UnloadSceneAsync("Scenes/Demo");
    engine.Step();
    ASSERT_TRUE(unload.IsCompleted());
    EXPECT_FALSE(unload.Result());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not loaded"));
}

TEST_F(SceneTest, ScenesOutsideTheListAreRefused) {
    testing_support::LogCapture log;
    auto load = scenes.LoadSceneAsync("Scenes/Nowhere");
    // Scenes are matched by their listed name, so a relative path that ends in a listed name is
    // refused as well.
    auto sneaky = scenes.LoadSceneAsync("../Content/Scenes/Demo");
    engine.Step();
    EXPECT_FALSE(load.Result());
    EXPECT_FALSE(sneaky.Result());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not in the project's scene list"));
    EXPECT_EQ(scenes.SceneCount(), 0);
}

TEST_F(SceneTest, SingleLoadsReplaceScenesButKeepPersistentObjects) {
    scenes.LoadSceneAsync("Scenes/Demo");
    engine.Step();
    // The pointer is kept to show that the very same object survives, not a new one of that name.
    GameObject* keeper = GameObject::Find("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    scenes.LoadSceneAsync("Tests/Scenes/Lifecycle");
    engine.StepFrames(2);
    EXPECT_EQ(scenes.LoadedSceneNames(), (std::vector<std::string>{"Tests/Scenes/Lifecycle"}));
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(GameObject::Find("Teapot"), nullptr);
    // Marking the object moves it to a separate persistent scene, which the list of loaded names
    // leaves out.
    EXPECT_EQ(keeper->GetScene()->Name(), engine::SceneManager::PersistentSceneName);
}

TEST_F(SceneTest, AMalformedSceneFailsWithoutLeavingObjectsBehind) {
    // Without this the load would be refused for not being listed, and the malformed content would
    // never be read.
    engine.Settings().AddScene("Tests/Scenes/Broken");
    testing_support::LogCapture log;
    auto load = scenes.LoadSceneAsync("Tests/Scenes/Broken");
    engine.StepFrames(2);
    EXPECT_FALSE(load.Result());
    // An object from a scene that failed must not stay in the world, even if that object itself
    // had no error.
    EXPECT_EQ(GameObject::Find("Fine"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tests/Scenes/Broken.scene"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fields.label"));
}

}  // namespace
