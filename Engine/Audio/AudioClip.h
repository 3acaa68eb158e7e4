#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioFileInfo.h"

namespace engine {

// A sound: a WAV or Ogg Vorbis file held whole, with its length read from
// its headers. Output backends decode it on first use and keep the result in
// BackendData.
class AudioClip : public Asset {
public:
    // Nothing (with a logged reason) for bytes that are not a sound file.
    // `path`, when known, is where the bytes came from (backends may reopen it).
    static std::shared_ptr<AudioClip> FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                                std::string path = {});
    // The same without logging: the reason goes to `error`.
    static std::shared_ptr<AudioClip> Read(std::vector<std::uint8_t> bytes, std::string name, std::string path,
                                           std::string& error);
    static std::shared_ptr<AudioClip> FromFile(const std::string& path);
    // A clip with a length and no samples (tests, placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, double seconds, int frequency = 44100);

    const std::string& Name() const { return _name; }
    double Length() const { return _info.Length(); }
    int Frequency() const { return _info.frequency; }
    int Channels() const { return _info.channels; }
    std::uint64_t Samples() const { return _info.frames; }
    AudioFormat Format() const { return _info.format; }
    std::span<const std::uint8_t> Bytes() const { return _bytes; }
    const std::string& Path() const { return _path; }

    // Decoded data owned by the output backend.
    const std::shared_ptr<void>& BackendData() const { return _backendData; }
    void SetBackendData(std::shared_ptr<void> data) const { _backendData = std::move(data); }

private:
    AudioClip(std::string name, AudioFileInfo info, std::vector<std::uint8_t> bytes);

    std::string _name;
    std::string _path;
    AudioFileInfo _info;
    std::vector<std::uint8_t> _bytes;
    mutable std::shared_ptr<void> _backendData;
};

}  // namespace engine
