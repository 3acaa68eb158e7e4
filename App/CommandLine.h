#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"

// What teatime was asked to do on its command line.
struct CommandLine {
    // The longest run --seconds may ask for: a day of game time.
    static constexpr double MaxSeconds = 86400;

    bool headless = false;
    bool help = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    engine::Platform platform = engine::Platform::LinuxPlayer;
    std::string dataDir;
    // Empty: the game runs its own backend on a loopback port.
    std::string backendUrl;
    std::string contentDir;
    std::string scene;
    std::uint64_t seed = 1;
    // The screen density a headless run reports (a window reports its display's).
    std::optional<double> dpi;
    std::string screenshot;
    std::vector<long> screenshotFrames;

    // False with `error` set when an option is unknown or lacks its value.
    static bool Parse(const std::vector<std::string>& arguments, CommandLine& out, std::string& error);
    static const char* Usage();
};
