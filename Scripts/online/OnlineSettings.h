#pragma once

#include <map>
#include <string>
#include <vector>

// The online services' build settings, read from content
// ("Online/OnlineSettings.json"): the backend's title id, the telemetry key
// (good for telemetry writes only), the developers' test devices and the
// platform's achievement ids. Read once; a file that is missing or refused
// leaves the services without a title, which no backend accepts.
class OnlineSettings {
public:
    static constexpr const char* Address = "Online/OnlineSettings.json";

    std::string TitleId;
    std::string TelemetryKey;
    std::vector<std::string> TestDevices;
    std::map<std::string, std::string> AchievementIds;
    double RequestTimeoutSeconds = 10;

    static const OnlineSettings& Get();
    // Tests set their own.
    static void Set(OnlineSettings settings);
    static bool Parse(const std::string& text, OnlineSettings& out, std::string& error);
};
