#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class AudioFormat { Wav, OggVorbis };

// What a sound file's headers say: its kind, rate, channels and length. Read
// without decoding, so clips know their length without an audio device.
struct AudioFileInfo {
    AudioFormat format = AudioFormat::Wav;
    int frequency = 0;
    int channels = 0;
    std::uint64_t frames = 0;

    double Length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0; }

    // Nothing (and a reason in `error`) for anything that is not a WAV with
    // PCM or float samples, or an Ogg Vorbis stream.
    static std::optional<AudioFileInfo> Read(std::span<const std::uint8_t> bytes, std::string& error);

private:
    static std::optional<AudioFileInfo> ReadWav(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<AudioFileInfo> ReadOgg(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
