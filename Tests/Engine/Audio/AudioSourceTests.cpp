/*
 * Runs AudioSource components inside a test engine, with clips and mixers loaded by address from
 * content. The fixture replaces the engine's audio output with a headless one, so a test can
 * follow a source through its voice's id to the playback and read the gain there. Engine steps
 * move the sound on. One test leaves this path and drives the SDL backend directly, and it is
 * skipped when no device opens.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/ObjectBuilder.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Tests/Support/TestEngine.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Headless output whatever the engine chose, so the test can see what plays.
    void SetUp() override { test.engine.GetSystem<AudioSystem>().SetBackend(std::make_unique<HeadlessAudioBackend>()); }

    // Looks the backend up on each call, since the system owns it and SetBackend can replace it.
    HeadlessAudioBackend& Output() {
        auto* headless = dynamic_cast<HeadlessAudioBackend*>(&AudioSystem::Current().Backend());
        EXPECT_TRUE(headless);
        return *headless;
    }
    float GainOf(const AudioSource& source) {
        auto* playback = Output().Find(source.Voice().Id());
        EXPECT_TRUE(playback) << "not playing";
        // The failure is already recorded; -1 keeps the caller's comparison from passing as well.
        return playback ? playback->gain : -1;
    }

    // Finish runs only when BuildTree returned an object. If either step fails, the test fails
    // with the builder's first error.
    GameObject* Build(const nlohmann::json& node) {
        ObjectBuilder builder(AssetLoader::Current(), "test");
        GameObject* made = builder.BuildTree(node, nullptr, nullptr);
        EXPECT_TRUE(made && builder.Finish()) << builder.FirstError();
        return made;
    }

    testing_support::TestEngine test;
    // Declared after the engine, so it captures nothing of the engine's construction and is gone
    // before the engine is destroyed.
    testing_support::LogCapture log;
};

TEST_F(AudioSourceTest, ContentClipsAndMixerLoadByAddress) {
    auto click = AssetLoader::Current().Load<AudioClip>("Audio/Sfx/Click.wav");
    auto theme = AssetLoader::Current().Load<AudioClip>("Audio/Music/Theme.wav");
    auto themeOgg = AssetLoader::Current().Load<AudioClip>("Audio/Music/Theme.ogg");
    auto mixer = AssetLoader::Current().Load<AudioMixer>("Audio/Mixer.json");
    ASSERT_TRUE(click && theme && themeOgg && mixer);
    EXPECT_NEAR(click->Length(), 0.06, 1e-3);
    EXPECT_NEAR(theme->Length(), 4.0, 1e-3);
    EXPECT_EQ(themeOgg->Format(), AudioFormat::OggVorbis);
    EXPECT_NEAR(themeOgg->Length(), 4.0, 1e-3);
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0);
}

TEST_F(AudioSourceTest, SourceFromContentPlaysThroughItsGroup) {
    // nlohmann reads a braced list as an object when every element is a pair starting with a
    // string. The extra braces around the component make an array of one object.
    GameObject* player = Build({{"name", "Music"},
                                {"components",
                                 {{{"type", "AudioSource"},
                                   {"fields",
                                    {{"clip", "Audio/Music/Theme.wav"},
                                     {"output", "Audio/Mixer.json[Music]"},
                                     {"volume", 0.5},
                                     {"loop", true},
                                     {"playOnAwake", true}}}}}}});
    auto* source = player->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    // Nothing here called Play: playOnAwake started the sound during Build.
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_TRUE(source->OutputAudioMixerGroup());
    EXPECT_EQ(source->OutputAudioMixerGroup()->Name(), "Music");

    // The group's level reaches the sound while it plays.
    auto mixer = source->OutputAudioMixerGroup()->Mixer();
    mixer->SetFloat("MusicVolume", -20);
    test.engine.Step(0.1);
    EXPECT_NEAR(GainOf(*source), 0.05f, 1e-5f);
    // Effects on the same mixer asset are untouched.
    float sfx = 1;
    mixer->GetFloat("SfxVolume", sfx);
    EXPECT_FLOAT_EQ(sfx, 0);

    // With the 0.1 s step above the sound has run 4.6 s, which is 0.6 s into the second pass of
    // the 4 s clip.
    test.engine.StepSeconds(4.5, 0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.6, 1e-6);
}

TEST_F(AudioSourceTest, BadOutputAddressIsLoggedAndPlaysUnrouted) {
    // The file without a group, a group the mixer does not have, and a path that climbs out of the
    // content folder. None of them fails the build: the source is left without a group and still
    // plays.
    for (const char* output : {"Audio/Mixer.json", "Audio/Mixer.json[Voices]", "../Mixer.json[Music]"}) {
        log.Clear();
        GameObject* made = Build({{"name", "Speaker"},
                                  {"components",
                                   {{{"type", "AudioSource"},
                                     {"fields", {{"clip", "Audio/Sfx/Click.wav"}, {"output", output}}}}}}});
        auto* source = made->GetComponent<AudioSource>();
        EXPECT_FALSE(source->OutputAudioMixerGroup()) << output;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << output;
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
    }
}

// A broken sound file or mixer is refused with the file's address and the place in it.
TEST_F(AudioSourceTest, BrokenAudioContentNamesTheFileAndThePlace) {
    testing_support::TempFolder content;
    // The stream is a temporary, so the file is closed when the statement ends, before a loader
    // reads it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(content.File(name)).parent_path());
        std::ofstream(content.File(name)) << text;
    };
    write("Sfx/Bad.wav", "RIFF but not really");
    write("Mixer.json", R"({"type": "AudioMixer", "groups": [{"name": "Master"},
                           {"name": "Music", "parent": "Master", "volume": "loud"}]})");
    AssetLoader loader(content.Path());
    std::string error;
    EXPECT_FALSE(loader.Load<AudioClip>("Sfx/Bad.wav", error));
    // rfind from position 0 tests that the text starts with the address.
    EXPECT_EQ(error.rfind("Sfx/Bad.wav: ", 0), 0u) << error;
    EXPECT_FALSE(loader.Load<AudioMixer>("Mixer.json", error));
    EXPECT_NE(error.find("Mixer.json: "), std::string::npos) << error;
    // The index counts from 0, so groups[1] is "Music", the second group.
    EXPECT_NE(error.find("groups[1]: 'volume'"), std::string::npos) << error;
}

TEST_F(AudioSourceTest, SourceStopsWhenDisabledOrDestroyed) {
    GameObject* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Silent("Hum", 10));
    source->Play();
    ASSERT_TRUE(source->IsPlaying());

    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));

    source->SetEnabled(true);
    source->Play();
    // The id is copied first because the source must not be read once its object is destroyed. The
    // playback has to be gone right after Destroy, before the next engine step.
    auto id = source->Voice().Id();
    ASSERT_TRUE(Output().Find(id));
    GameObject::Destroy(object);
    EXPECT_FALSE(Output().Find(id));
    test.engine.Step();
    EXPECT_EQ(AudioSystem::Current().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, SdlOutputPlaysARealClipWhenADeviceOpens) {
    SdlAudioBackend sdl;  // SDL_AUDIODRIVER=dummy in the test environment
    if (!sdl.IsOpen()) {
        GTEST_SKIP() << "no audio device";
    }
    auto click = AssetLoader::Current().Load<AudioClip>("Audio/Music/Theme.wav");
    ASSERT_TRUE(click);
    // The starts below reuse id 7, and a new start replaces what the id played before. ChannelOf
    // gives -1 when the id has no sound.
    sdl.Start(7, *click, 1.0, false, 0.5f);
    EXPECT_GE(sdl.ChannelOf(7), 0);
    sdl.Start(7, *click, 10.0, false, 0.5f);  // past the end: nothing to play
    EXPECT_EQ(sdl.ChannelOf(7), -1);
    sdl.Start(7, *click, 0, true, 0.5f);
    sdl.Stop(7);
    EXPECT_EQ(sdl.ChannelOf(7), -1);
    auto ogg = AssetLoader::Current().Load<AudioClip>("Audio/Music/Theme.ogg");
    ASSERT_TRUE(ogg);
    sdl.Start(8, *ogg, 0.5, false, 1);
    EXPECT_GE(sdl.ChannelOf(8), 0);
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthInEngineFrames) {
    GameObject* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(AssetLoader::Current().Load<AudioClip>("Audio/Sfx/Click.wav"));
    source->Play();
    // Click.wav lasts about 0.06 s. One 0.05 s step leaves it playing. The paused step must add
    // nothing, or the sound would already end there; the last step takes it to 0.10 s, past the
    // end.
    test.engine.Step(0.05);
    EXPECT_TRUE(source->IsPlaying());
    // The application in the background: the sound holds where it is.
    test.engine.SetApplicationPaused(true);
    test.engine.Step(0.05);
    EXPECT_TRUE(source->IsPlaying());
    test.engine.SetApplicationPaused(false);
    // Game time stopped: the sound still runs on real time.
    Time::SetTimeScale(0);
    test.engine.Step(0.05);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
