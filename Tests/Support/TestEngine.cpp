/*
 * Gives tests a log recorder, a scratch folder and a headless engine over the real content.
 * Building a TestEngine first makes its folder, then starts the engine with that folder as data
 * path, and last adds the test scenes to its settings. Content root lookup serves both the engine
 * options and the scene list, so the two agree.
 */
#include "Tests/Support/TestEngine.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace testing_support {

LogCapture::LogCapture() {
    _previous = engine::Log::SetHandler([this](const engine::LogEntry& entry) {
        _entries.push_back(entry);
        // Errors still reach the default handler; lower levels are only recorded.
        if (entry.level >= engine::LogLevel::Error) engine::Log::DefaultHandler(entry);
    });
}

// Restores whatever handler was active before, so nested captures must end in reverse order.
LogCapture::~LogCapture() { engine::Log::SetHandler(std::move(_previous)); }

bool LogCapture::Contains(engine::LogLevel level, const std::string& fragment) const {
    for (auto& entry : _entries) {
        if (entry.level == level && entry.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(engine::LogLevel level) const {
    int count = 0;
    for (auto& entry : _entries) count += entry.level == level ? 1 : 0;
    return count;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("teatime-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A process id can recur, so leftovers under the same name are cleared first.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    _path = base.string();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ignored);
}

std::string ContentRoot() {
    // A variable set to nothing counts as unset.
    if (const char* root = std::getenv("TEATIME_CONTENT"); root && *root) return root;
    return "Content";
}

namespace {
engine::EngineOptions Options(const std::string& dataPath, engine::Platform platform) {
    engine::EngineOptions options;
    options.contentRoot = ContentRoot();
    options.dataPath = dataPath;
    options.platform = platform;
    options.headless = true;
    return options;
}


void AddTestScenes(engine::ProjectSettings& settings) {
    std::string path = ContentRoot() + "/" + TestSceneList;
    std::ifstream file(path);
    if (!file) throw std::runtime_error("test scene list missing: " + path);
    nlohmann::json list = nlohmann::json::parse(file);
    for (const auto& scene : list.at("scenes")) settings.AddScene(scene.get<std::string>());
}
}  // namespace

TestEngine::TestEngine(engine::Platform platform) : engine(Options(data.Path(), platform)) {
    AddTestScenes(engine.Settings());
}

}  // namespace testing_support
