#include "Engine/Audio/AudioClip.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "Engine/Core/Log.h"

namespace engine {

namespace {
// Larger than any sound the game ships; a bigger file is a mistake or an attack.
constexpr std::uintmax_t maxClipBytes = 64u << 20;
}  // namespace

AudioClip::AudioClip(std::string name, AudioFileInfo info, std::vector<std::uint8_t> bytes)
    : _name(std::move(name)), _info(info), _bytes(std::move(bytes)) {}

std::shared_ptr<AudioClip> AudioClip::Read(std::vector<std::uint8_t> bytes, std::string name, std::string path,
                                           std::string& error) {
    auto info = AudioFileInfo::Read(bytes, error);
    if (!info) {
        error = "audio clip '" + name + "' cannot be read: " + error;
        return nullptr;
    }
    // Plain `new` because the constructor is private, out of reach of make_shared. `name` is moved
    // only here, after the error message above has had its use of it.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), *info, std::move(bytes)));
    clip->_path = std::move(path);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name, std::string path) {
    std::string error;
    auto clip = Read(std::move(bytes), std::move(name), std::move(path), error);
    if (!clip) {
        Log::Error(error);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error("Audio clip file not found: " + path);
        return nullptr;
    }
    // Opening at the end makes tellg the file size. A failed tellg gives -1, which turns into the
    // largest unsigned value and is refused by the limit before anything is allocated.
    auto size = static_cast<std::uintmax_t>(in.tellg());
    if (size > maxClipBytes) {
        Log::Error("Audio clip file is too large: " + path);
        return nullptr;
    }
    in.seekg(0);
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in) {
        Log::Error("Audio clip file cannot be read: " + path);
        return nullptr;
    }
    // "Audio/Hit.wav" becomes "Hit". With no slash, npos + 1 wraps to 0 and the whole path is
    // kept; with no dot, the second substr keeps everything.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return FromBytes(std::move(bytes), std::move(name), path);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, double seconds, int frequency) {
    AudioFileInfo info;
    info.frequency = frequency > 0 ? frequency : 44100;
    info.channels = 1;
    // Half a second at 44100 gives 22050 frames. Zero, negative or NaN seconds give an empty clip.
    info.frames = seconds > 0 ? static_cast<std::uint64_t>(std::llround(seconds * info.frequency)) : 0;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), info, {}));
}

}  // namespace engine
