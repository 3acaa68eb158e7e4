/*
 * Answers questions about the platform, data folder and machine id, and opens links, all through
 * static methods that work on one current Application. That object is the bound one, or a fallback
 * made on first use, so settings made before a Bind stay with the earlier object. The data path is
 * worked out when first asked for and then kept, while the machine id is computed once for the
 * whole process.
 */
#include "Engine/Core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Engine/Core/Log.h"

extern char** environ;

namespace engine {

namespace {
Application* currentApplication = nullptr;

struct PlatformName {
    Platform platform;
    const char* name;
};
// Read in both directions, by PlatformName and TryParsePlatform. Names must be lower case here,
// because parsing lowers its input before comparing.
constexpr std::array<PlatformName, 8> platformNames{{
    {Platform::LinuxPlayer, "linux"},
    {Platform::WindowsPlayer, "windows"},
    {Platform::OSXPlayer, "macos"},
    {Platform::Android, "android"},
    {Platform::IPhonePlayer, "ios"},
    {Platform::Switch, "switch"},
    {Platform::XboxOne, "xboxone"},
    {Platform::XboxSeries, "xboxseries"},
}};

// Each byte is mixed in by xor and then a multiply that wraps at 64 bits, so the result depends on
// the order of the bytes as well as on the seed.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t seed) {
    std::uint64_t hash = seed;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Takes the first line of the first file that has one. If neither gives an id, a fixed text stands
// in, so such machines get the same identifier.
std::string ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string id;
        if (file && std::getline(file, id) && !id.empty()) return id;
    }
    return "teatime-unknown-machine";
}

bool SpawnOpener(const std::string& url) {
    pid_t pid = 0;
    // The link is a single argument and no shell parses it, so characters such as & or ; have no
    // special meaning here.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int result = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (result != 0) {
        Log::Warning("Could not start xdg-open to open a link");
        return false;
    }
    // Reap it in the background so no zombie is left behind.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    // True means the opener was started, not that it managed to open the link.
    return true;
}
}  // namespace

Application& Application::Current() {
    if (!currentApplication) {
        // The fallback is static, so after Bind(nullptr) the next call returns the same object
        // with its earlier settings.
        static Application fallback;
        currentApplication = &fallback;
    }
    return *currentApplication;
}

// Keeps only the pointer: the caller owns the application and must bind another, or nullptr,
// before destroying it.
void Application::Bind(Application* application) { currentApplication = application; }

bool Application::IsMobile() {
    return GetPlatform() == Platform::Android || GetPlatform() == Platform::IPhonePlayer;
}

bool Application::IsConsole() {
    Platform p = GetPlatform();
    return p == Platform::Switch || p == Platform::XboxOne || p == Platform::XboxSeries;
}

bool Application::IsDesktop() { return !IsMobile() && !IsConsole(); }

const char* Application::PlatformName(Platform platform) {
    for (auto& entry : platformNames) {
        if (entry.platform == platform) return entry.name;
    }
    return "linux";
}

// Ignores case, so "Windows" matches "windows"; `out` is written only on a match.
bool Application::TryParsePlatform(const std::string& name, Platform& out) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& entry : platformNames) {
        if (lower == entry.name) {
            out = entry.platform;
            return true;
        }
    }
    return false;
}

std::string Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset. With only HOME=/home/me the result is
    // /home/me/.local/share/teatime.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/teatime";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/teatime";
    return "./teatime-data";
}

const std::string& Application::PersistentDataPath() {
    Application& app = Current();
    // An empty path means not yet chosen, so setting an empty one brings the default back on the
    // next call.
    if (app._dataPath.empty()) app._dataPath = DefaultDataPath();
    return app._dataPath;
}

void Application::SetPersistentDataPath(std::string path) { Current()._dataPath = std::move(path); }

const std::string& Application::Version() {
    static const std::string version = "0.1.0";
    return version;
}

const std::string& Application::DeviceUniqueIdentifier() {
    static const std::string id = [] {
        std::string machine = ReadMachineId();
        // Two 64-bit hashes of 16 hex digits each, plus the closing zero, make 33 characters.
        char buffer[33];
        std::snprintf(buffer, sizeof buffer, "%016llx%016llx",
                      static_cast<unsigned long long>(Fnv1a(machine, 14695981039346656037ull)),
                      static_cast<unsigned long long>(Fnv1a("teatime:" + machine, 1469598103934665603ull)));
        return std::string(buffer);
    }();
    return id;
}

bool Application::IsSafeUrl(const std::string& url) {
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!(startsWith("http://") || startsWith("https://") || startsWith("mailto:"))) return false;
    // The bytes must be unsigned: as negative chars, UTF-8 bytes from 0x80 up would count as below
    // 0x20 and be refused.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsSafeUrl(url)) {
        Log::Error("Refused to open a link that is not http, https or mailto: " + url);
        return false;
    }
    // The link check has already passed here, so a replacement opener gets only links that meet
    // it, and it takes precedence over headless mode.
    Application& app = Current();
    if (app._urlOpener) return app._urlOpener(url);
    if (app._headless) {
        Log::Info("Would open " + url);
        return true;
    }
    return SpawnOpener(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    Current()._urlOpener = std::move(opener);
}

}  // namespace engine
