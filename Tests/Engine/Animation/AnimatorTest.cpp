/*
 * Checks the animator against a small state machine written as JSON, then checks that faulty
 * controllers are refused with a useful message. The fixture builds one object with a sprite
 * renderer and an animator; the tests set parameters, step the engine in fixed slices and read
 * back the state name, the sprite shown and the normalized time. A state behaviour writes its
 * calls to a shared log, which gives the order of entries and exits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

// Shared between the behaviour, which the controller names in its JSON and the tests never hold,
// and the tests that read it. It outlives a single test, so the fixture empties it first.
std::vector<std::string>& BehaviourLog() {
    static std::vector<std::string> log;
    return log;
}

// Notes the states it enters and leaves, and flips "idle2" on entry.
class NoteStates : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int) override {
        BehaviourLog().push_back("enter " + state.name);
        // The parameter is optional, so the behaviour also works with a controller that does not
        // declare it.
        if (animator.HasParameter("idle2")) animator.SetBool("idle2", !animator.GetBool("idle2"));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int) override {
        BehaviourLog().push_back("exit " + state.name);
    }
};
// The name given here is the one the "behaviours" lists in the JSON below refer to.
TEATIME_STATE_BEHAVIOUR(NoteStates);

// Idle (one frame) -> Walk while speed > 0.1; any state -> Jump on the
// trigger; Jump (4 frames at 8 a second, once) -> Idle at its end.
const char* const ControllerJson = R"({
  "parameters": [
    {"name": "speed", "type": "float"},
    {"name": "jump", "type": "trigger"},
    {"name": "grounded", "type": "bool", "default": true},
    {"name": "idle2", "type": "bool"},
    {"name": "moveX", "type": "float"}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "behaviours": ["NoteStates"],
       "clip": {"frames": ["Sprites/Rez.png[walk_0]"]},
       "transitions": [{"to": "Walk", "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]}]},
      {"name": "Walk", "clip": "Sprites/RezWalk.clip.asset",
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "speed", "mode": "less", "threshold": 0.1}]}]},
      {"name": "Jump", "behaviours": ["NoteStates"],
       "clip": {"frameRate": 8, "loop": false,
                "frames": ["Sprites/Rez.png[walk_1]", "Sprites/Rez.png[walk_2]", "Sprites/Rez.png[walk_3]", "Sprites/Rez.png[walk_1]"],
                "curves": [{"property": "localPosition.y", "curve": [[0, 0], [0.25, 1], [0.5, 0]]}]},
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Strafe", "blend": {"parameterX": "moveX", "motions": [
         {"threshold": -1, "clip": {"frames": ["Sprites/Rez.png[walk_3]"]}},
         {"threshold": 1, "clip": {"frames": ["Sprites/Rez.png[walk_1]"]}}]}}
    ],
    "anyStateTransitions": [
      {"to": "Jump", "conditions": [{"parameter": "jump", "mode": "if"}, {"parameter": "grounded", "mode": "if"}]}
    ]
  }]
})";

// The tests start with the controller set but no frame stepped, so most of them step once before
// they change parameters.
class Animating : public testing::Test {
protected:
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;

    void SetUp() override {
        // Cleared before the controller is set, so that the entry into the default state is part
        // of the log.
        BehaviourLog().clear();
        std::string error;
        auto controller = AnimatorController::Read(nlohmann::json::parse(ControllerJson), "test", error);
        // A fatal failure here keeps the test body from running with a null animator.
        ASSERT_TRUE(controller) << error;
        GameObject* object = GameObject::Create("Rez");
        sprite = object->AddComponent<SpriteRenderer>();
        animator = object->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }

    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    std::string Frame() const { return sprite->GetSprite() ? sprite->GetSprite()->Name() : ""; }
    // A sixteenth of a second is exact in binary, so steps add up without rounding: two steps make
    // one frame at 8 frames a second, and four make 0.25 s.
    void Frames(int count) { test.engine.StepFrames(count, 1.0 / 16); }
};

TEST_F(Animating, ConditionsMoveBetweenStates) {
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Frame(), "walk_0");
    animator->SetFloat("speed", 0.5f);
    Frames(1);
    EXPECT_EQ(State(), "Walk");
    // The walk cycle runs at 8 frames a second: two steps of 1/16 s a frame.
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back(Frame());
    }
    // The step that enters Walk leaves its time at 0. The first step here reaches 1/16 s and still
    // shows walk_0, the second reaches 1/8 s and shows walk_1, and the eighth reaches 0.5 s, where
    // the cycle starts over.
    EXPECT_EQ(seen, (std::vector<std::string>{"walk_0", "walk_1", "walk_1", "walk_2", "walk_2", "walk_3", "walk_3",
                                             "walk_0"}));
    animator->SetFloat("speed", 0);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

// The jump transition needs both the trigger and "grounded". While one condition fails, the
// trigger stays set across frames; taking the transition clears it.
TEST_F(Animating, TriggersWaitForTheirTransitionAndAreUsedUp) {
    Frames(1);
    animator->SetBool("grounded", false);
    animator->SetTrigger("jump");
    Frames(3);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->GetBool("jump"));  // still waiting
    animator->SetBool("grounded", true);
    Frames(1);
    EXPECT_EQ(State(), "Jump");
    EXPECT_FALSE(animator->GetBool("jump"));
    // A reset trigger fires nothing.
    animator->SetTrigger("jump");
    animator->ResetTrigger("jump");
    EXPECT_FALSE(animator->GetBool("jump"));
}

TEST_F(Animating, ExitTimeEndsAOneShotClip) {
    Frames(1);
    animator->SetTrigger("jump");
    Frames(1);
    ASSERT_EQ(State(), "Jump");
    // Four frames at 8 a second.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    Frames(4);
    EXPECT_EQ(State(), "Jump");
    EXPECT_NEAR(animator->GetTransform().LocalPosition().y, 1.0f, 1e-3f);  // the curve's peak at 0.25 s
    Frames(3);
    EXPECT_EQ(State(), "Jump");
    // Seven steps since the entry are 0.4375 s, and 0.4375 / 0.5 = 0.875.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.875f, 1e-4f);
    // The eighth step reaches normalized time 1, which is the exit time.
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    // Walk has no behaviour and is not visited, so the log holds just Idle and Jump. Each exit
    // must come before the entry that follows it.
    EXPECT_EQ(BehaviourLog(), (std::vector<std::string>{"enter Idle", "exit Idle", "enter Jump", "exit Jump",
                                                        "enter Idle"}));
}

TEST_F(Animating, PlayJumpsToAStateAndTime) {
    // Takes effect at once: the state, the time and even the sprite are checked without a step.
    // Half of a clip of four frames is index 2, which is walk_3.
    animator->Play("Jump", 0, 0.5f);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Jump"));
    EXPECT_TRUE(info.IsName("Base Layer.Jump"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_EQ(Frame(), "walk_3");
    // Playing the current state again without a time goes on from where it is.
    Frames(1);
    animator->Play("Jump");
    // One step adds 1/16 s to a clip of 0.5 s, which is 0.125 on top of 0.5.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f, 1e-4f);
    // An explicit time of 0 restarts the state even though it is already playing. Here the layer
    // is given by the name's prefix, with -1 as the index.
    animator->Play("Base Layer.Jump", -1, 0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    // An unknown state is reported as a warning and leaves the current one playing.
    animator->Play("Swim");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Swim\""));
    EXPECT_TRUE(State() == "Jump");
    // The controller has a single layer; asking for a layer that does not exist must give an
    // answer that matches no state.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(3).IsName("Jump"));
}

// The motions sit at -1 and 1. A value of -0.8 is 0.2 from the first, while 0.3 is 1.3 from the
// first and 0.7 from the second, so the picture switches although neither threshold is reached.
TEST_F(Animating, BlendPicksTheNearestMotion) {
    animator->Play("Strafe");
    animator->SetFloat("moveX", -0.8f);
    Frames(1);
    EXPECT_EQ(Frame(), "walk_3");
    animator->SetFloat("moveX", 0.3f);
    Frames(1);
    EXPECT_EQ(Frame(), "walk_1");
}

TEST_F(Animating, PlaybackHoldRebindAndControllerSwap) {
    Frames(1);
    animator->SetFloat("speed", 1);
    // The speed already satisfies the condition for Walk, so staying in Idle shows that the hold
    // stops transitions. The new value is kept and acts on the first step after the hold ends.
    animator->StartPlayback();
    Frames(2);
    EXPECT_EQ(State(), "Idle");
    animator->StopPlayback();
    Frames(1);
    EXPECT_EQ(State(), "Walk");

    // Goes back to the default state and to the parameters' declared defaults: 0 for "speed",
    // which gives none, and true for "grounded".
    animator->Rebind();
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0);
    EXPECT_TRUE(animator->GetBool("grounded"));

    auto rez = AssetLoader::Current().Load<AnimatorController>("Sprites/Rez.controller.asset");
    ASSERT_TRUE(rez);
    // A new controller brings its own states and parameters. Its default state is current without
    // a step, and the old parameter names are gone.
    animator->SetRuntimeAnimatorController(rez);
    EXPECT_EQ(State(), "Movement");
    EXPECT_FALSE(animator->HasParameter("speed"));
    // Setting a parameter the controller lacks warns and changes nothing else, so the test can go
    // on with the same animator.
    animator->SetFloat("speed", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter \"speed\""));
    animator->SetFloat("moveX", 2);
    Frames(3);
    EXPECT_NE(Frame(), "");
    animator->SetTrigger("wave");
    Frames(1);
    EXPECT_EQ(State(), "Wave");
    // Disabled animators stand still.
    animator->SetEnabled(false);
    Frames(20);
    EXPECT_EQ(State(), "Wave");
}

// The JSON in each case is well formed, so parsing succeeds and it is the controller reader that
// has to refuse it. The reason is matched as a part of the message, which leaves the rest of the
// wording free.
TEST(AnimatorContent, BrokenControllersAreRefusedWithAReason) {
    // The reader looks up sprites while it reads, as the case with the missing sprite shows, so an
    // engine has to be running.
    testing_support::TestEngine test;
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"states": [{"name": "A"}], "defaultState": "B"}]})", "default state \"B\""},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "C", "hasExitTime": true}]}]}]})",
         "goes to \"C\""},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})", "neither conditions"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]}]}]})",
         "not a parameter"},
        {R"({"parameters": [{"name": "x", "type": "vector"}], "layers": [{"states": [{"name": "A"}]}]})",
         "float, int, bool or trigger"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"frames": ["Sprites/Nope.png[x]"]}}]}]})", "no sprite"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "size", "curve": [[0, 1]]}]}}]}]})",
         "unknown animated property"},
        // Wrongly typed values: refused with their place, never thrown.
        {R"({"layers": [{"states": [{"name": "A", "speed": "fast"}]}]})",
         "bad: layer \"Base Layer\" state \"A\": \"speed\" must be a number, found \"fast\""},
        {R"({"layers": [{"weight": [1], "states": [{"name": "A"}]}]})", "\"weight\" must be a number"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": 5}]}]}]})", "\"to\" must be a text"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": 3}]}]}]})",
         "\"conditions\" must be a list"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"frameRate": "fast"}}]}]})", "\"frameRate\" must be a number"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"loop": 1}}]}]})", "\"loop\" must be true or false"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "color.a",
             "curve": {"keys": [{"time": 0, "value": 1, "inTangent": "x"}]}}]}}]}]})",
         "\"inTangent\" must be a number"},
        {R"({"layers": "all"})", "\"layers\" must be a list"},
        {R"({"name": 5, "layers": [{"states": [{"name": "A"}]}]})", "\"name\" must be a text"},
        {R"({"layers": [7]})", "expected an object, found 7"},
    };
    for (const auto& c : cases) {
        testing_support::LogCapture log;
        // Fresh for each case, so a message from an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(AnimatorController::Read(nlohmann::json::parse(c.json), "bad", error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
