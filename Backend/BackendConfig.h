#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace backend {

// What one backend serves: the title it belongs to, the key that lets
// devices write telemetry without a login, the key the phone platform signs
// its one-time codes with, the links its "GetExtrasLink" function answers
// and its limits.
struct BackendConfig {
    std::string titleId;
    std::string telemetryKey;
    std::string platformKey;
    std::map<std::string, std::string> extrasLinks;
    // Files under this folder (plain names ending ".png") are served as avatars.
    std::string avatarFolder;
    std::int64_t tokenLifetimeSeconds = 24 * 3600;
    size_t maxBodyBytes = 1u << 20;
    size_t maxValueBytes = 512u * 1024u;
    size_t maxKeysPerWrite = 16;
    size_t maxKeysPerPlayer = 256;
    size_t maxEventBodyBytes = 4096;
    size_t maxTelemetryEvents = 10;
    size_t maxTelemetryFieldBytes = 16384;
    // Telemetry writes each client may make in one telemetry window; more are dropped.
    int telemetryPerWindow = 5;
    double telemetryWindowSeconds = 1;
    double readTimeoutSeconds = 10;
    // Seconds since the epoch; tests move it.
    std::function<std::int64_t()> clock;

    // Reads {"titleId", "telemetryKey", "extrasLinks", ...} from JSON text;
    // false with a reason for anything else.
    static bool Parse(const std::string& text, BackendConfig& out, std::string& error);
};

}  // namespace backend
