#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"

namespace testing_support {

// Collects log entries for the life of the object, then restores the handler.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<engine::LogEntry>& Entries() const { return _entries; }
    bool Contains(engine::LogLevel level, const std::string& fragment) const;
    int Count(engine::LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<engine::LogEntry> _entries;
    engine::Log::Handler _previous;
};

// A folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// The content folder of the repository.
std::string ContentRoot();

// The scenes that only tests load: they are kept out of the shipped scene
// list, so that no save can name them.
constexpr const char* TestSceneList = "Tests/TestScenes.json";

// A fresh engine over the real content, headless, with its data folder in a
// temporary folder, and the test scenes added to the scene list.
struct TestEngine {
    TempFolder data;
    engine::Engine engine;
    explicit TestEngine(engine::Platform platform = engine::Platform::LinuxPlayer);
};

}  // namespace testing_support
