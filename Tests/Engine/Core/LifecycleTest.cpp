/*
 * Drives an engine frame by frame and checks when component hooks run, how references resolve, and
 * what a clone copies. Recorder components write their hooks into one shared journal, and the
 * tests read order and counts from it. Scenes and objects are set up first, then a step lets the
 * engine do its deferred work, such as finishing a load or running the hooks of a destroyed
 * object. The last test builds an engine of its own to check its options.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Tests/Engine/Core/Recorder.h"
#include "Tests/Support/TestEngine.h"

using core_tests::Journal;
using core_tests::Quiet;
using core_tests::Recorder;
using engine::GameObject;
using engine::Ref;

namespace {

// Gives each test a fresh engine. The journal is a static that outlives the fixture, so it is
// cleared before each test body; otherwise entries of an earlier test would count here.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    testing_support::TestEngine test;
    engine::Engine& engine = test.engine;

    // A missing entry yields SIZE_MAX, which places it after every recorded one and lets a test
    // ask for absence by comparing with that value.
    size_t IndexOf(const std::string& entry) const {
        auto found = std::find(Journal().begin(), Journal().end(), entry);
        return found == Journal().end() ? SIZE_MAX : static_cast<size_t>(found - Journal().begin());
    }
};

TEST_F(LifecycleTest, EveryCreationHookOfALoadRunsBeforeAnyStart) {
    auto loaded = engine.Scenes().LoadSceneAsync("Tests/Scenes/Lifecycle");
    engine.Step();
    ASSERT_TRUE(loaded.IsCompleted());
    EXPECT_TRUE(loaded.Result());

    // Finds the last creation hook and the first Start of the whole load. If the former comes
    // before the latter, no object started while another was still waking.
    size_t lastCreation = 0;
    size_t firstStart = SIZE_MAX;
    for (size_t i = 0; i < Journal().size(); ++i) {
        const std::string& entry = Journal()[i];
        if (entry.ends_with(":Awake") || entry.ends_with(":OnEnable")) lastCreation = i;
        if (entry.ends_with(":Start")) firstStart = std::min(firstStart, i);
    }
    // Without any Start the comparison below would hold for nothing, so the test stops here.
    ASSERT_NE(firstStart, SIZE_MAX);
    EXPECT_LT(lastCreation, firstStart);
    // Parents wake before their children, in file order.
    EXPECT_LT(IndexOf("A:Awake"), IndexOf("A1:Awake"));
    EXPECT_LT(IndexOf("A1:Awake"), IndexOf("B:Awake"));
    EXPECT_LT(IndexOf("A:Start"), IndexOf("A:Update"));
    // An inactive object gets no hook at all until it is activated.
    EXPECT_EQ(IndexOf("Sleeper:Awake"), SIZE_MAX);
}

TEST_F(LifecycleTest, ReferencesInContentResolveWithinTheirFile) {
    engine.Scenes().LoadSceneAsync("Tests/Scenes/Lifecycle");
    engine.Step();
    GameObject* a = GameObject::Find("A");
    GameObject* lamp = GameObject::Find("Lamp");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(lamp, nullptr);
    // A names B although B wakes after it in file order, so a reference may point forward in its
    // file.
    EXPECT_EQ(a->GetComponent<Recorder>()->other.Get(), GameObject::Find("B"));
    GameObject* bulb = lamp->GetComponent<Recorder>()->other.Get();
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->Name(), "Bulb");
    EXPECT_EQ(bulb->Layer(), engine::LayerMask::NameToLayer("Pickable"));
    EXPECT_EQ(lamp->GetTransform().Position(), glm::vec3(1, 2, 3));
}

// Destruction has two stages. References and Find stop seeing the object, and references its
// child, as soon as Destroy returns; OnDisable and OnDestroy follow during the next step, once
// each. Code that runs in between must already treat the object as gone.
TEST_F(LifecycleTest, DestroyReadsAtOnceAndRunsHooksAtTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("Doomed");
    object->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&object->GetTransform());
    Ref<GameObject> ref(object);
    Ref<GameObject> childRef(child);
    engine.Step();

    GameObject::Destroy(object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Doomed:OnDestroy"), 0);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    engine.Step();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Doomed:OnDisable"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Doomed:OnDestroy"), 1);
    // Only the parent was destroyed by hand, so an empty world shows that the child went with it.
    EXPECT_EQ(engine.GetWorld().Objects().size(), 0u);
}

TEST_F(LifecycleTest, AComponentWithoutFrameHooksIsInNoFrameList) {
    GameObject* object = GameObject::Create("Plain");
    object->AddComponent<Quiet>();
    object->AddComponent<Recorder>();
    engine.Step();
    // Two components were added but one entry is listed: Recorder overrides Update, while Quiet
    // overrides nothing and costs nothing per frame.
    EXPECT_EQ(engine.GetWorld().HookListSize(0), 1u);  // the Recorder's Update only
    EXPECT_EQ(engine.GetWorld().HookListSize(1), 0u);
}

TEST_F(LifecycleTest, DeactivationStopsUpdatesAndReactivationDoesNotStartAgain) {
    GameObject* object = GameObject::Create("Blinker");
    auto* recorder = object->AddComponent<Recorder>();
    engine.StepFrames(2);
    object->SetActive(false);
    // Taken after deactivation, so the checks below measure only what the later frames add:
    // nothing in three inactive frames, then exactly one.
    int updates = recorder->updates;
    engine.StepFrames(3);
    EXPECT_EQ(recorder->updates, updates);
    object->SetActive(true);
    engine.StepFrames(1);
    EXPECT_EQ(recorder->updates, updates + 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Blinker:Start"), 1);
    // One OnEnable from creation and one from reactivation, whereas Start belongs to the first
    // activation alone.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Blinker:OnEnable"), 2);
}

// Cloning an inactive object gives an inactive clone whose components have not woken. That leaves
// a gap in which a caller can remove a component before any of its hooks run.
TEST_F(LifecycleTest, AnInactiveCloneCanLoseComponentsBeforeItWakes) {
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Recorder>()->label = "Copy";
    GameObject* child = GameObject::Create("Inner");
    child->GetTransform().SetParent(&original->GetTransform());
    original->GetComponent<Recorder>()->other = Ref<GameObject>(child);
    original->SetActive(false);
    // Drops whatever the original noted while it was active, so that an empty journal speaks for
    // the clone alone.
    Journal().clear();

    GameObject* parent = GameObject::Create("Holder");
    // The new parent is active, so it is the clone's own inactive flag that keeps it asleep.
    GameObject* clone = GameObject::Instantiate(*original, &parent->GetTransform());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->ActiveSelf());
    EXPECT_TRUE(Journal().empty());
    // The clone's reference into its own tree points at the clone's child.
    Recorder* copied = clone->GetComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    engine::Transform* inner = clone->GetTransform().Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(copied->other.Get(), &inner->GetGameObject());
    // Destroyed before it ever woke, the component gets neither Awake on activation nor OnDestroy
    // at the end of the frame; the journal stays empty through both.
    GameObject::Destroy(copied);
    clone->SetActive(true);
    engine.Step();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(clone->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(clone->GetTransform().Parent(), &parent->GetTransform());
}

TEST_F(LifecycleTest, ACloneCopiesDeclaredFieldsAndRepointsReferencesIntoItsTree) {
    GameObject* board = GameObject::Create("Board");
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->GetTransform().SetParent(&board->GetTransform());
    lamp->AddComponent<Recorder>()->label = "lamp";
    GameObject* shed = GameObject::Create("Shed");
    auto* flip = board->AddComponent<core_tests::Switch>();
    // One reference points into the tree to be cloned and one out of it, so both rules for copying
    // references are tried in the same list.
    flip->lamps = {Ref<GameObject>(lamp), Ref<GameObject>(shed)};
    // Target and argument both refer to the lamp, because a wired call holds references in two
    // places and each has to be repointed.
    flip->onFlip.calls.push_back({Ref<GameObject>(lamp), "Poke", Ref<GameObject>(lamp)});
    flip->onFlip.AddListener([] {});
    // The enabled flag is not among the fields that Switch declares, yet the clone has to carry it
    // over.
    flip->SetEnabled(false);

    GameObject* clone = GameObject::Instantiate(*board);
    GameObject* cloneLamp = &clone->GetTransform().Find("Lamp")->GetGameObject();
    auto* copied = clone->GetComponent<core_tests::Switch>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->Enabled());
    EXPECT_EQ(cloneLamp->GetComponent<Recorder>()->label, "lamp");
    // Inside the tree a reference follows the clone; outside it stays.
    ASSERT_EQ(copied->lamps.size(), 2u);
    EXPECT_EQ(copied->lamps[0].Get(), cloneLamp);
    EXPECT_EQ(copied->lamps[1].Get(), shed);
    ASSERT_EQ(copied->onFlip.calls.size(), 1u);
    EXPECT_EQ(copied->onFlip.calls[0].target.Get(), cloneLamp);
    EXPECT_EQ(std::get<Ref<GameObject>>(copied->onFlip.calls[0].arg).Get(), cloneLamp);
    // Listeners added at run time stay with the original.
    EXPECT_EQ(copied->onFlip.ListenerCount(), 0u);
    EXPECT_EQ(flip->onFlip.ListenerCount(), 1u);
}

// Thrower fails in both frames, and the recorder must still count two updates: one failing hook
// costs neither the other components nor the next frame. The type is local and unregistered, which
// AddComponent accepts.
TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("teapot cracked"); }
    };
    testing_support::LogCapture log;
    GameObject::Create("Bad")->AddComponent<Thrower>();
    auto* after = GameObject::Create("Good")->AddComponent<Recorder>();
    engine.StepFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "teapot cracked"));
    EXPECT_EQ(after->updates, 2);
}

}  // namespace

namespace {

// Creates the engine directly because the options are read from the constructor argument. The
// static Application calls must then answer from this engine's own application.
TEST(EngineTest, OptionsReachTheEnginesOwnApplication) {
    // Declared before the engine, so the folder is removed only after the engine has shut down.
    testing_support::TempFolder data;
    engine::EngineOptions options;
    options.platform = engine::Platform::Android;
    options.headless = true;
    options.dataPath = data.Path();
    engine::Engine engine(options);
    EXPECT_EQ(engine::Application::GetPlatform(), engine::Platform::Android);
    EXPECT_TRUE(engine::Application::IsHeadless());
    EXPECT_EQ(engine::Application::PersistentDataPath(), data.Path());
    EXPECT_EQ(&engine::Application::Current(), &engine.App());
}

}  // namespace
