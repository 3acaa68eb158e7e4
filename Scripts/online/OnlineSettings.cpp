/*
 * Turns the JSON settings text into one process-wide settings value. Get reads and parses the file
 * on its first call and hands out the stored result from then on. Set replaces that stored value,
 * so a Set before the first Get keeps the file from being read at all. One bad entry makes Parse
 * refuse the whole text, and Get then logs the reason and stores the defaults.
 */
#include "Scripts/online/OnlineSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/IO/JsonNesting.h"

namespace {
std::optional<OnlineSettings>& Loaded() {
    static std::optional<OnlineSettings> settings;
    return settings;
}

bool IsTelemetryKey(const std::string& key) {
    if (key.size() != 23) return false;
    for (char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}
}  // namespace

bool OnlineSettings::Parse(const std::string& text, OnlineSettings& out, std::string& error) {
    // Works on the raw text, before the parser builds anything from it.
    if (engine::JsonNesting::Exceeds(text, 4)) {
        error = "it nests too deeply";
        return false;
    }
    // With exceptions switched off, bad syntax comes back as a discarded value instead of a throw.
    auto file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    // A known name whose value fails its condition falls through to the last branch like an
    // unknown one: a requestTimeoutSeconds of 60 is taken, 0 or 61 refuses the text.
    for (auto& [name, value] : file.items()) {
        if (name == "titleId" && value.is_string()) {
            out.TitleId = value;
        } else if (name == "telemetryKey" && value.is_string() && IsTelemetryKey(value)) {
            out.TelemetryKey = value;
        } else if (name == "testDevices" && value.is_array()) {
            for (auto& device : value) {
                if (!device.is_string()) {
                    error = "a test device is not a text";
                    return false;
                }
                out.TestDevices.push_back(device);
            }
        } else if (name == "achievementIds" && value.is_object()) {
            for (auto& [id, platformId] : value.items()) {
                if (!platformId.is_string()) {
                    error = "achievement " + id + " has no text id";
                    return false;
                }
                out.AchievementIds[id] = platformId;
            }
        } else if (name == "requestTimeoutSeconds" && value.is_number() && value.get<double>() > 0 &&
                   value.get<double>() <= 60) {
            out.RequestTimeoutSeconds = value;
        } else {
            error = "unknown or mistyped setting " + name;
            return false;
        }
    }
    return true;
}

const OnlineSettings& OnlineSettings::Get() {
    auto& loaded = Loaded();
    if (loaded) return *loaded;
    OnlineSettings settings;
    std::string path = engine::Engine::HasCurrent() ? engine::Engine::Current().ContentRoot() + "/" + Address : Address;
    std::string text, error;
    if (!engine::FileSystem::ReadAll(path, text, error) || !Parse(text, settings, error)) {
        engine::Log::Error("The online settings " + std::string(Address) + " cannot be used: " + error);
        // Parse fills its output as it goes, so an error late in the text leaves earlier entries
        // behind; this drops them.
        settings = OnlineSettings{};
    }
    loaded = std::move(settings);
    return *loaded;
}

void OnlineSettings::Set(OnlineSettings settings) { Loaded() = std::move(settings); }
