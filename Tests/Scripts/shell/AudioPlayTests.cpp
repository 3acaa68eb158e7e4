#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Scripts/shell/AudioPlay.h"
#include "Tests/Support/TestEngine.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

class AudioPlayTest : public testing::Test {
protected:
    void SetUp() override {
        test.engine.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::HeadlessAudioBackend>());
    }

    // A sound object: a source routed to the music group of `mixer`, and
    // the component over it with clips of the given lengths.
    AudioPlay* Sound(std::vector<double> lengths, std::shared_ptr<engine::AudioMixer> mixer = nullptr) {
        GameObject* object = GameObject::Create("Sound");
        source = object->AddComponent<AudioSource>();
        source->SetVolume(0.8f);
        if (!mixer) mixer = engine::AudioMixer::Default();
        source->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
        auto* audio = object->AddComponent<AudioPlay>();
        for (size_t i = 0; i < lengths.size(); ++i) {
            audio->Clips.push_back(AudioClip::Silent("clip" + std::to_string(i), lengths[i]));
        }
        return audio;
    }
    void Seconds(double seconds) { test.engine.StepSeconds(seconds); }
    std::string Playing() const { return source->Clip() ? source->Clip()->Name() : ""; }

    testing_support::TestEngine test;
    AudioSource* source = nullptr;
};

TEST(AudioVolumeMapping, VolumesReachTheMixerAsEightyTimesTheirLogarithm) {
    struct Case {
        float volume;
        float decibels;
    };
    for (Case c : {Case{0, -80}, Case{0.05f, -80}, Case{0.1f, -80}, Case{0.3f, -41.83f}, Case{0.5f, -24.08f},
                   Case{0.75f, -9.995f}, Case{1, 0}}) {
        EXPECT_NEAR(AudioPlay::VolumeToDecibels(c.volume), c.decibels, 0.01) << c.volume;
    }
}

// The music fade goes from where the parameter stands, a newer fade replacing
// an older one; the effects level is set at once.
TEST_F(AudioPlayTest, MixerLevelsFollowTheMappingAndANewMusicFadeReplacesTheOld) {
    Sound({1});
    auto mixer = AudioPlay::Mixer();
    ASSERT_TRUE(mixer);
    float db = 1;
    AudioPlay::SfxMixerSetTo(0.5f);
    ASSERT_TRUE(mixer->GetFloat(AudioPlay::MixerSfx, db));
    EXPECT_NEAR(db, -24.08f, 0.01);

    mixer->SetFloat(AudioPlay::MixerMusic, 0);
    AudioPlay::MusicMixerFadeTo(0, 1);
    Seconds(0.5);
    mixer->GetFloat(AudioPlay::MixerMusic, db);
    EXPECT_NEAR(db, -40, 3) << "linear towards -80 dB";
    AudioPlay::MusicMixerFadeTo(0.5f, 1);
    Seconds(1.1);
    mixer->GetFloat(AudioPlay::MixerMusic, db);
    EXPECT_NEAR(db, -24.08f, 0.01);
}

// The first mixer met is the game's; a source of another mixer is moved to
// the group of the same name on it.
TEST_F(AudioPlayTest, ASourceOfAnotherMixerIsRoutedToTheGamesMixer) {
    Sound({1});
    auto game = AudioPlay::Mixer();
    ASSERT_TRUE(game);
    auto other = engine::AudioMixer::Default();
    Sound({1}, other);
    EXPECT_EQ(source->OutputAudioMixerGroup(), game->FindGroup("Music"));
}

TEST_F(AudioPlayTest, PicksNeverRepeatAndAFreshComponentNeverStartsWithTheFirstClip) {
    AudioPlay* two = Sound({1, 1});
    std::vector<int> picks;
    for (int i = 0; i < 6; ++i) picks.push_back(two->RandomClipIndex());
    EXPECT_EQ(picks, (std::vector<int>{1, 0, 1, 0, 1, 0}));

    AudioPlay* four = Sound({1, 1, 1, 1});
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        int pick = four->RandomClipIndex();
        ASSERT_NE(pick, last);
        ASSERT_LT(pick, 4);
        last = pick;
    }
    EXPECT_EQ(Sound({1})->RandomClipIndex(), 0);
    EXPECT_EQ(Sound({})->RandomClipIndex(), 0);
}

// Picks used to reseed the shared generator with the time since start-up,
// so every sound played broke the repeatability of a seeded run.
TEST_F(AudioPlayTest, PicksLeaveTheSharedGeneratorAlone) {
    AudioPlay* audio = Sound({1, 1, 1});
    engine::Random::InitState(42);
    std::vector<int> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(engine::Random::Range(0, 1000));

    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i) audio->Play();
    audio->PlayClipIndex(0, 2);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(engine::Random::Range(0, 1000));
    EXPECT_EQ(drawn, expected);
}

// A waiting start used to outlive Stop, End and the component itself: the
// sound started anyway, and a destroyed component was called back.
TEST_F(AudioPlayTest, ADelayedSoundStoppedBeforeItStartsNeverPlays) {
    for (const char* how : {"Stop", "End", "Destroy"}) {
        SCOPED_TRACE(how);
        AudioPlay* audio = Sound({5});
        audio->StartDelay = 1;
        audio->Play();
        Seconds(0.5);
        EXPECT_TRUE(audio->Waiting());
        EXPECT_FALSE(source->IsPlaying());
        if (std::string(how) == "Stop") audio->Stop();
        if (std::string(how) == "End") audio->End();
        if (std::string(how) == "Destroy") GameObject::Destroy(audio);
        Seconds(1.5);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioPlayTest, ADelayedSoundStartsAfterItsDelayWithItsFade) {
    AudioPlay* audio = Sound({5});
    audio->StartDelay = 0.5f;
    audio->FadeDuration = 1;
    audio->StartAt = 2;
    audio->Play();
    Seconds(0.3);
    EXPECT_FALSE(source->IsPlaying());
    Seconds(0.7);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(source->Volume(), 0.2f);
    EXPECT_LT(source->Volume(), 0.8f);
    EXPECT_GT(source->Time(), 2.0) << "starts at StartAt";
    Seconds(1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

// Stop during a fade-in fades out from where the level stands; a play during
// that fade-out cancels the stop.
TEST_F(AudioPlayTest, StopFadesFromTheCurrentLevelAndAPlayDuringItKeepsPlaying) {
    AudioPlay* audio = Sound({30});
    audio->FadeDuration = 1;
    audio->Play();
    Seconds(0.5);
    float halfway = source->Volume();
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.6f);
    audio->Stop();
    Seconds(0.1);
    EXPECT_LT(source->Volume(), halfway);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f) << "back to the authored level";

    audio->Play();
    Seconds(1.2);
    audio->Stop();
    Seconds(0.3);
    audio->Play();
    Seconds(2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

// With an end position and Loop, a section plays again and again: from
// StartAt for EndAt - StartAt seconds, a fade out, then again.
TEST_F(AudioPlayTest, ALoopingSectionFadesOutAtItsEndAndPlaysAgain) {
    AudioPlay* audio = Sound({30});
    audio->StartAt = 5;
    audio->EndAt = 20;
    audio->Loop = true;
    audio->FadeDuration = 1;
    audio->Play();
    Seconds(14.8);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 19.8, 0.1);
    Seconds(0.7);
    EXPECT_LT(source->Volume(), 0.8f) << "fading out at the end position";
    Seconds(0.6);
    EXPECT_TRUE(source->IsPlaying()) << "started again";
    EXPECT_LT(source->Time(), 6.0);
}

TEST_F(AudioPlayTest, LoopingOneClipLoopsTheSourceAndSeveralChainDifferentClips) {
    AudioPlay* one = Sound({2});
    one->Loop = true;
    one->Play();
    Seconds(0.1);
    EXPECT_TRUE(source->Loop());

    AudioPlay* chain = Sound({1, 1, 1});
    chain->Loop = true;
    chain->Play();
    std::vector<std::string> heard{Playing()};
    for (int i = 0; i < 4; ++i) {
        Seconds(1.0);
        heard.push_back(Playing());
    }
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << i;
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioPlayTest, SiblingsAreFoundByTheirId) {
    AudioPlay* first = Sound({1});
    first->ID = "music";
    auto* running = source->GetGameObject().AddComponent<AudioPlay>();
    running->ID = "running";
    running->Clips.push_back(AudioClip::Silent("steps", 1));
    first->Play("running");
    EXPECT_TRUE(first->IsPlaying("running"));
    EXPECT_FALSE(first->IsPlaying("nobody"));
    first->Stop("running");
    EXPECT_FALSE(running->IsPlaying());
}

// Two scenes each with a persistent music player: after the second starts
// only the second plays, and it survives the loads that follow.
TEST_F(AudioPlayTest, TheNewestPersistentMusicPlayerReplacesTheOlder) {
    AudioPlay* title = Sound({4});
    title->KeepPlayingOnSceneLoad = true;
    title->PlayOnStart = true;
    engine::Ref<GameObject> titleObject(&title->GetGameObject());
    test.engine.StepFrames(2);
    EXPECT_EQ(titleObject->Tag(), AudioPlay::MusicTag);
    EXPECT_TRUE(source->IsPlaying());

    GameObject* parent = GameObject::Create("VillageSquare");
    AudioPlay* village = Sound({4});
    village->KeepPlayingOnSceneLoad = true;
    village->PlayOnStart = true;
    village->GetTransform().SetParent(&parent->GetTransform());
    engine::Ref<GameObject> villageObject(&village->GetGameObject());
    test.engine.StepFrames(2);
    EXPECT_FALSE(titleObject);
    ASSERT_TRUE(villageObject);
    EXPECT_EQ(villageObject->GetTransform().Parent(), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(AudioPlay::MusicTag).size(), 1u);

    engine::SceneManager::Current().LoadSceneAsync("Scenes/Demo");
    test.engine.StepFrames(3);
    EXPECT_TRUE(villageObject);
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
