#pragma once

#include <functional>
#include <string>

namespace engine {

enum class Platform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, Switch, XboxOne, XboxSeries };

// The platform the game runs as, where it keeps its files, and the window
// settings the app applies. The platform is chosen at run time (and from the
// command line), so every platform branch of the game runs on this machine.
class Application {
public:
    static Application& Current();
    static void Bind(Application* application);

    static Platform GetPlatform() { return Current()._platform; }
    static void SetPlatform(Platform platform) { Current()._platform = platform; }
    static bool IsMobile();
    static bool IsConsole();
    static bool IsDesktop();
    // "linux", "windows", "macos", "android", "ios", "switch", "xboxone", "xboxseries".
    static const char* PlatformName(Platform platform);
    static bool TryParsePlatform(const std::string& name, Platform& out);

    // Where saves, settings and images go: $XDG_DATA_HOME/teatime unless overridden.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string DefaultDataPath();
    static const std::string& Version();
    // Stable for this machine, never the raw machine id.
    static const std::string& DeviceUniqueIdentifier();

    static void Quit() { Current()._quitRequested = true; }
    static bool QuitRequested() { return Current()._quitRequested; }
    static void ClearQuit() { Current()._quitRequested = false; }

    // Opens http, https and mailto links with the desktop's opener, without a
    // shell; anything else is refused with a logged error. Returns whether it was handed on.
    static bool OpenURL(const std::string& url);
    // Replaces how links are opened (tests record them instead).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static bool IsSafeUrl(const std::string& url);

    static bool IsHeadless() { return Current()._headless; }
    static void SetHeadless(bool headless) { Current()._headless = headless; }

    // Window settings; the window applies them each frame.
    struct ScreenSettings {
        int width = 1280;
        int height = 720;
        bool fullScreen = false;
        bool vSync = true;
        int targetFrameRate = 60;
        // Texture mip levels left out: 0 full resolution, each step halves.
        int textureMipmapLimit = 0;
        // Keeps the display awake (phones during play); otherwise the system decides.
        bool neverSleep = false;
        bool runInBackground = true;
    };
    static ScreenSettings& Screen() { return Current()._screen; }

private:
    Platform _platform = Platform::LinuxPlayer;
    std::string _dataPath;
    bool _quitRequested = false;
    bool _headless = false;
    ScreenSettings _screen;
    std::function<bool(const std::string&)> _urlOpener;
};

}  // namespace engine
