/*
 * Provides the shared fixture for the online tests: an engine, a platform service, a real backend
 * server on loopback and a client connected to it. SetUp builds them in order of dependency and
 * binds the client and platform globally; TearDown unbinds them before anything is destroyed.
 * Tests drive coroutines with Run, which steps frames until a task finishes, and use Settle for
 * calls nobody awaits. Frames normally advance game time much faster than real time, with a short
 * sleep in each so the network can answer. A separate server that never answers is there for
 * testing time-outs.
 */
#pragma once

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Backend/BackendServer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Task.h"
#include "Engine/Online/BackendClient.h"
#include "Engine/Online/PlatformGameServices.h"
#include "Scripts/online/AchievementTracker.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/online/OnlineSettings.h"
#include "Scripts/saving/SavedSettings.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

namespace online_tests {

constexpr const char* TitleId = "T1";
constexpr const char* TelemetryKey = "Key0123456789abcdefghij";

// A fresh engine with the online services of a run: the platform stand-in in
// the data folder, the backend on a free loopback port, and the client.
class Online : public testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPlatform(engine::Platform::LinuxPlayer);
        // Player and tracker keep static state that outlives a test, so both are reset before the
        // new settings are applied.
        OnlinePlayer::ResetForTests();
        AchievementTracker::ResetForTests();
        OnlineSettings settings;
        settings.TitleId = TitleId;
        settings.TelemetryKey = TelemetryKey;
        // Frames here run far faster than real time; a loaded machine must
        // not make a loopback answer look late. The time-out's own test sets 10.
        settings.RequestTimeoutSeconds = 60;
        // Maps achievement ids "1" to "16" to platform ids "ach1" to "ach16".
        for (int i = 1; i <= 16; ++i) settings.AchievementIds[std::to_string(i)] = "ach" + std::to_string(i);
        OnlineSettings::Set(settings);
        Run(SavedSettings::Init());
        // The platform comes before the server, because StartServer reads its signing key; the
        // client comes after, because it needs the server's address.
        platform = std::make_unique<engine::PlatformGameServices>(test.data.File("PlatformServices"));
        std::string error;
        ASSERT_TRUE(platform->Load(error)) << error;
        engine::PlatformGameServices::Bind(platform.get());
        StartServer();
        client = std::make_unique<engine::BackendClient>();
        client->SetTitleId(TitleId);
        ASSERT_TRUE(client->SetBaseUrl(server->Url(), error)) << error;
        engine::BackendClient::Bind(client.get());
        platform->SetAvatarBaseUrl(server->Url());
    }
    void TearDown() override {
        // Unbinding comes first, so that no code can reach a destroyed object through the global
        // bindings. The client then goes before the server it talks to.
        engine::BackendClient::Bind(nullptr);
        engine::PlatformGameServices::Bind(nullptr);
        client.reset();
        server.reset();
        OnlinePlayer::ResetForTests();
    }

    // Port 0 lets the system choose a free port. A test can call this again with a fixed port and
    // other links; the new server replaces the old one.
    void StartServer(int port = 0, std::map<std::string, std::string> links = {
                                       {"wallpapers", "https://example.org/wallpapers"},
                                       {"soundtrack", "https://example.org/soundtrack"}}) {
        backend::BackendConfig config;
        config.titleId = TitleId;
        config.telemetryKey = TelemetryKey;
        // The backend gets the platform's own key, so it can verify the codes that this platform
        // signs.
        config.platformKey = platform->SigningKey();
        config.extrasLinks = std::move(links);
        config.avatarFolder = testing_support::ContentRoot() + "/Online/Avatars";
        server = std::make_unique<backend::BackendServer>(config);
        std::string error;
        ASSERT_TRUE(server->Start(test.data.File("backend.db"), port, error)) << error;
    }

    // Steps frames while the network answers in real time.
    template <class T>
    T Run(engine::Task<T> task, int maxFrames = 3000) {
        std::exception_ptr failure;
        bool finished = false;
        // A void task has no value to keep, so a bool fills the place. Other results sit in an
        // optional, which spares T a default constructor.
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
        // The wrapper reports through references to Run's local variables, which remain valid
        // while Run is stepping frames.
        auto wrapper = [](engine::Task<T> inner, std::exception_ptr& error, bool& done, auto& out) -> engine::Task<> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await std::move(inner);
                } else {
                    out = co_await std::move(inner);
                }
            } catch (...) {
                // The exception is stored rather than let out into the task system, and Run
                // rethrows it to the test once the loop has ended.
                error = std::current_exception();
            }
            done = true;
        };
        test.engine.Tasks().Start(wrapper(std::move(task), failure, finished, result));
        for (int frame = 0; !finished && frame < maxFrames; ++frame) Frame();
        // Checked before the result is touched: an unfinished task leaves the optional empty, and
        // dereferencing it would be undefined.
        if (!finished) throw std::runtime_error("the task did not finish");
        if (failure) std::rethrow_exception(failure);
        if constexpr (!std::is_void_v<T>) return std::move(*result);
    }
    // By default a frame adds 1/60 s of game time but sleeps only about 1 ms, so 60 frames are one
    // game second. In real-time mode the argument is ignored and replaced by the measured time
    // since the last frame.
    void Frame(double seconds = 1.0 / 60.0) {
        if (realTime) {
            // Game time keeps pace with the network's real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            auto now = std::chrono::steady_clock::now();
            seconds = std::chrono::duration<double>(now - _lastFrame).count();
            _lastFrame = now;
        }
        test.engine.Step(seconds);
        if (!realTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void UseRealTime() {
        realTime = true;
        // Without this start value, the first real-time frame would measure from the clock's epoch
        // and make a huge step.
        _lastFrame = std::chrono::steady_clock::now();
    }
    bool realTime = false;
    std::chrono::steady_clock::time_point _lastFrame;
    // Signs in through the platform stand-in (not a device-id player).
    void SignInOnAndroid() {
        // The platform has to be set before Init, which picks the way of signing in; on Linux the
        // tests get a device-id player instead.
        engine::Application::SetPlatform(engine::Platform::Android);
        Run(OnlinePlayer::Init());
        ASSERT_TRUE(OnlinePlayer::IsLoggedIn());
        ASSERT_FALSE(OnlinePlayer::IsLocalId());
    }
    // Lets fire-and-forget calls reach the server.
    void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) Frame();
    }

    // Declared first and so destroyed last: the services below keep their files in this engine's
    // data folder.
    testing_support::TestEngine test;
    std::unique_ptr<engine::PlatformGameServices> platform;
    std::unique_ptr<backend::BackendServer> server;
    std::unique_ptr<engine::BackendClient> client;
};

// A port that takes connections and never answers.
class SilentServer {
public:
    // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads it
    // back. Nothing calls accept: the system completes connections into the listen queue, so a
    // client connects and then waits for an answer that never comes.
    SilentServer() {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_socket, 16);
        socklen_t length = sizeof address;
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(_socket); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _socket = -1;
    int _port = 0;
};

}  // namespace online_tests
