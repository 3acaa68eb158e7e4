/*
 * Checks the audio model without a sound device: clip headers, voice playback, mixer levels and
 * mixer JSON. The fixture gives each test a fresh AudioSystem over a headless backend, binds it as
 * the current one and collects log messages in a list. Playback tests set up an AudioVoice, move
 * time on with Step, then compare the voice's state with the playback the backend holds under the
 * same id. Sound files are built in memory, so their lengths follow from numbers in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Core/Log.h"

namespace engine {
namespace {

// A headless audio system of its own per test, and the log lines it wrote.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointer is taken before the move, because afterwards the system owns the
        // backend. It stays valid while the system keeps that backend.
        auto backend = std::make_unique<HeadlessAudioBackend>();
        headless = backend.get();
        system = std::make_unique<AudioSystem>(std::move(backend));
        AudioSystem::Bind(system.get());
        previous = Log::SetHandler([this](const LogEntry& e) { logged.push_back(e.message); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be taken out before the fixture goes
        // away.
        Log::SetHandler(previous);
        AudioSystem::Bind(nullptr);
    }
    // Runs whole updates of the given length: Step(0.1, 4) is four updates of 0.1 s, not one of
    // 0.4 s.
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            system->Update(seconds);
        }
    }

    HeadlessAudioBackend* headless = nullptr;
    std::unique_ptr<AudioSystem> system;
    std::vector<std::string> logged;
    Log::Handler previous;
};

// Builds a PCM WAV file with zeroed samples. With 2 channels of 16 bits a frame takes 4 bytes, so
// 33075 frames give 132300 data bytes, and at 22050 Hz they last 1.5 s.
std::vector<std::uint8_t> Wav(int frequency, int channels, int bits, std::uint32_t frames) {
    std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
    std::uint32_t data = frames * block;
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(t[i]));
        }
    };
    tag("RIFF");
    put(36 + data, 4);
    tag("WAVE");
    tag("LIST");  // a chunk readers must skip
    put(2, 4);
    put(0, 2);
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(frequency), 4);
    put(static_cast<std::uint32_t>(frequency) * block, 4);
    put(block, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(data, 4);
    out.resize(out.size() + data);
    return out;
}

// Two Ogg pages: the Vorbis identification header, and a last page whose
// granule position counts the samples.
std::vector<std::uint8_t> Ogg(int frequency, std::uint64_t samples) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    // The header is 28 bytes here: 26 fixed ones, a segment count of 1 and one segment length. A
    // single length byte describes a whole packet only below 255 bytes, which the 30 and 20 byte
    // packets satisfy.
    auto page = [&](std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
        out.insert(out.end(), {'O', 'g', 'g', 'S', 0, 0});
        put(granule, 8);
        put(0x1234, 4);  // stream serial
        put(0, 4);
        put(0, 4);
        out.push_back(1);
        out.push_back(static_cast<std::uint8_t>(packet.size()));
        out.insert(out.end(), packet.begin(), packet.end());
    };
    // Packet type, codec name, a four-byte version and the channel count fill the first 12 bytes,
    // so the sample rate lands at offset 12. The rest is padded to the 30 bytes of an
    // identification header.
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (int i = 0; i < 4; ++i) {
        id.push_back(static_cast<std::uint8_t>(frequency >> (8 * i)));
    }
    id.resize(30, 0);
    page(0, id);
    page(samples, std::vector<std::uint8_t>(20, 0));
    return out;
}

TEST_F(AudioTest, ClipLengthComesFromTheFileHeaders) {
    auto wav = AudioClip::FromBytes(Wav(22050, 2, 16, 22050 * 3 / 2), "Click");
    ASSERT_TRUE(wav);
    EXPECT_DOUBLE_EQ(wav->Length(), 1.5);
    EXPECT_EQ(wav->Channels(), 2);
    EXPECT_EQ(wav->Format(), AudioFormat::Wav);

    auto ogg = AudioClip::FromBytes(Ogg(44100, 44100 * 2 + 22050), "Theme");
    ASSERT_TRUE(ogg);
    EXPECT_DOUBLE_EQ(ogg->Length(), 2.5);
    EXPECT_EQ(ogg->Format(), AudioFormat::OggVorbis);
}

TEST_F(AudioTest, BrokenFilesAreRefusedWithAReason) {
    std::vector<std::uint8_t> noData = Wav(22050, 1, 16, 10);
    noData.resize(noData.size() - 20 - 8);  // drop the data chunk
    std::vector<std::uint8_t> zeroRate = Wav(0, 1, 16, 10);
    std::vector<std::uint8_t> notVorbis = Ogg(44100, 10);
    // The first packet starts at byte 28 with its type, so byte 29 is the 'v' of the codec name.
    notVorbis[29] = 'x';
    const std::vector<std::uint8_t> cases[] = {{}, {'R', 'I', 'F', 'F'}, noData, zeroRate, notVorbis,
                                               std::vector<std::uint8_t>(100, 0xFF)};
    for (const auto& bytes : cases) {
        logged.clear();
        EXPECT_FALSE(AudioClip::FromBytes(bytes, "bad"));
        // The list is cleared for each case, so the count is exact: one refusal writes one line,
        // and it quotes the clip's name.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("'bad'"), std::string::npos) << logged[0];
    }
    EXPECT_FALSE(AudioClip::FromFile("/nonexistent/Click.wav"));
}

TEST_F(AudioTest, HeadlessClipEndsAfterItsLength) {
    AudioVoice voice;
    voice.SetClip(AudioClip::Silent("Click", 0.5));
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    ASSERT_TRUE(headless->Find(voice.Id()));
    Step(0.1, 4);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.4, 1e-9);
    // The fifth step brings the position to the clip's 0.5 s. The voice then rewinds to 0 and the
    // backend no longer holds its playback.
    Step(0.1);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_DOUBLE_EQ(voice.Time(), 0);
    EXPECT_FALSE(headless->Find(voice.Id()));
}

TEST_F(AudioTest, LoopWrapsAndAStartPositionIsKept) {
    AudioVoice voice;
    voice.SetClip(AudioClip::Silent("Theme", 2));
    voice.SetLoop(true);
    voice.SetTime(1.5);
    voice.Play();
    EXPECT_DOUBLE_EQ(headless->Find(voice.Id())->from, 1.5);
    // 1.5 s plus 1 s is 2.5 s, which wraps to 0.5 s in a 2 s clip.
    Step(1);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.5, 1e-9);
    // Started past 0, the output was restarted to loop the whole clip.
    EXPECT_EQ(headless->Find(voice.Id())->starts, 2);
    voice.SetEnabled(false);
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioTest, MixerParameterChangeReachesAPlayingSource) {
    auto mixer = AudioMixer::Default();
    AudioVoice music;
    music.SetClip(AudioClip::Silent("Theme", 10));
    music.SetVolume(0.5f);
    music.SetOutput(mixer->FindGroup("Music"));
    music.Play();
    EXPECT_FLOAT_EQ(headless->Find(music.Id())->gain, 0.5f);

    // -20 dB is a factor of 10^(-20/20) = 0.1, so the voice's 0.5 becomes 0.05. The gain is read
    // after an update, once the backend has the new level.
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -20));
    Step(0.02);
    EXPECT_NEAR(headless->Find(music.Id())->gain, 0.05f, 1e-6f);
    // The master above it scales it too; -80 dB is silence.
    mixer->FindGroup("Master")->SetVolumeDb(-6.0206f);
    // -6.0206 dB is close to a factor of 0.5, and the factors multiply: 0.5 * 0.1 * 0.5 = 0.025.
    Step(0.02);
    EXPECT_NEAR(headless->Find(music.Id())->gain, 0.025f, 1e-5f);
    mixer->SetFloat("MusicVolume", -80);
    Step(0.02);
    // By the formula alone -80 dB would leave a factor of 0.0001; the gain has to be exactly 0
    // instead.
    EXPECT_FLOAT_EQ(headless->Find(music.Id())->gain, 0);
}

TEST_F(AudioTest, MixerParametersReadAndWriteByName) {
    auto mixer = AudioMixer::Default();
    float db = 1;
    ASSERT_TRUE(mixer->GetFloat("SfxVolume", db));
    EXPECT_FLOAT_EQ(db, 0);
    EXPECT_TRUE(mixer->SetFloat("SfxVolume", -24.08f));
    mixer->GetFloat("SfxVolume", db);
    EXPECT_FLOAT_EQ(db, -24.08f);
    // A level below the range is accepted and raised to MinDb, while NaN and unknown names are
    // refused.
    EXPECT_TRUE(mixer->SetFloat("SfxVolume", -500));
    mixer->GetFloat("SfxVolume", db);
    EXPECT_FLOAT_EQ(db, AudioMixer::MinDb);
    EXPECT_FALSE(mixer->SetFloat("SfxVolume", NAN));
    EXPECT_FALSE(mixer->SetFloat("Nope", 0));
    EXPECT_FALSE(mixer->GetFloat("Nope", db));
    EXPECT_TRUE(mixer->ClearFloat("SfxVolume"));
    mixer->GetFloat("SfxVolume", db);
    EXPECT_FLOAT_EQ(db, 0);
    EXPECT_EQ(mixer->FindGroup("Effects")->Mixer(), mixer);
}

TEST_F(AudioTest, MixerFromJsonChecksItsContent) {
    auto mixer = AudioMixer::FromJson(R"({
        "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -6},
                   {"name": "Effects", "parent": "Master"}],
        "exposed": [{"name": "MusicVolume", "group": "Music"}, {"name": "SfxVolume", "group": "Effects"}]
    })", "Mixer");
    ASSERT_TRUE(mixer);
    float db = 0;
    // The exposed parameter starts at the group's own volume from the file.
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -6);
    EXPECT_EQ(mixer->FindGroup("Music")->Parent()->Name(), "Master");

    // In order: no JSON, no groups key, an empty list, a name used twice, a parent that does not
    // exist, a second group without a parent, a volume that is not a number, a parameter for a
    // missing group and a parameter name used twice.
    const char* bad[] = {
        "not json",
        "{}",
        R"({"groups": []})",
        R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})",
        R"({"groups": [{"name": "Music", "parent": "Master"}]})",
        R"({"groups": [{"name": "Master"}, {"name": "Loose"}]})",
        R"({"groups": [{"name": "Master", "volume": "loud"}]})",
        R"({"groups": [{"name": "Master"}], "exposed": [{"name": "MusicVolume", "group": "Music"}]})",
        R"({"groups": [{"name": "Master"}], "exposed": [{"name": "V", "group": "Master"}, {"name": "V", "group": "Master"}]})",
    };
    for (const char* text : bad) {
        logged.clear();
        EXPECT_FALSE(AudioMixer::FromJson(text, "Broken")) << text;
        ASSERT_EQ(logged.size(), 1u) << text;
        EXPECT_NE(logged[0].find("'Broken'"), std::string::npos) << logged[0];
    }
}

TEST_F(AudioTest, ShippedMixerHasTheGameParameters) {
    // The variable names the content folder; without it the path is relative to the working
    // directory.
    const char* root = std::getenv("TEATIME_CONTENT");
    std::string path = std::string(root ? root : "Content") + "/Audio/Mixer.json";
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(file) << path;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    std::fclose(file);
    auto mixer = AudioMixer::FromJson(text, "Mixer");
    ASSERT_TRUE(mixer);
    float db;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_TRUE(mixer->GetFloat("SfxVolume", db));
    EXPECT_TRUE(mixer->FindGroup("Music"));
    EXPECT_TRUE(mixer->FindGroup("Effects"));
}

}  // namespace
}  // namespace engine
