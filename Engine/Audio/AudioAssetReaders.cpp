// Lets the asset loader hand out sounds (".wav", ".ogg") and mixers (JSON
// content of type "AudioMixer") by address.
#include <filesystem>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"

namespace engine {

namespace {

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::shared_ptr<Asset> ReadClip(const AssetSource& source, std::string& error) {
    std::vector<std::uint8_t> bytes(source.bytes.begin(), source.bytes.end());
    return AudioClip::Read(std::move(bytes), Stem(source.path), source.path, error);
}

std::shared_ptr<Asset> ReadMixer(const nlohmann::json& data, const std::string& source, std::string& error) {
    auto mixer = AudioMixer::Read(data, Stem(source), error);
    if (!mixer) error = source + ": " + error;
    return mixer;
}

[[maybe_unused]] const bool registered = [] {
    AssetLoader::RegisterReader(".wav", ReadClip);
    AssetLoader::RegisterReader(".ogg", ReadClip);
    AssetLoader::RegisterDataType("AudioMixer", ReadMixer);
    return true;
}();

}  // namespace

}  // namespace engine
