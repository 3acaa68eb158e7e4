/*
 * Installs the telemetry log handler, logs through the engine and reads the resulting events
 * straight from the backend's database. Sending depends on game time and on a real loopback
 * connection, so the tests first wait for the send window and then settle for the network. The
 * handler takes the place of the engine's log while installed, which decides when a log capture
 * can hear anything.
 */
#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Scripts/online/CustomLogHandler.h"
#include "Tests/Scripts/online/OnlineFixture.h"

namespace online_tests {
namespace {

using nlohmann::json;

class Telemetry : public Online {
protected:
    // The handler goes first and one frame completes its destruction while the client and server
    // still exist; the base class then takes those down.
    void TearDown() override {
        if (engine::GameObject* handler = engine::GameObject::Find(CustomLogHandler::ObjectName)) {
            engine::GameObject::Destroy(handler);
        }
        test.engine.Step();
        Online::TearDown();
    }
    std::vector<json> Events() {
        std::vector<json> events;
        for (auto& payload : server->Database().TelemetryPayloads()) events.push_back(json::parse(payload));
        return events;
    }
    // Advances game time in steps of 1/60 s.
    void Wait(double seconds) {
        // The small tolerance absorbs rounding in the sum of steps: Wait(0.1) is 6 frames, and
        // without it an accumulated value just under 0.1 could add a seventh.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }
};

TEST_F(Telemetry, ErrorsBecomeOneEventPerSendWindowAndTheRestIsDropped) {
    CustomLogHandler::Create();
    ASSERT_NE(CustomLogHandler::Installed(), nullptr);
    ASSERT_FALSE(CustomLogHandler::IsTestDevice());
    engine::Log::Info("a plain line");
    engine::Log::Warning("a warning");
    // The info line and the warning produce no event. This error opens a send window; the one
    // about 0.1 s later falls inside it and is dropped, while the one about 0.4 s later starts a
    // new event.
    engine::Log::Error("first failure");
    Wait(0.1);
    engine::Log::Error("second failure");
    Wait(0.3);
    engine::Log::Error("third failure");
    Wait(0.5);
    Settle(30);
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["message"], "first failure");
    EXPECT_EQ(events[1]["message"], "third failure");
    EXPECT_TRUE(events[0]["player"].is_null()) << "before any login, authorised by the key alone";
    EXPECT_EQ(events[0]["platform"], "linux");
    EXPECT_EQ(events[0]["app_version"], engine::Application::Version());
    EXPECT_NE(events[0]["context"].get<std::string>().find("CustomLogHandlerTests.cpp:"), std::string::npos)
        << "the stack names the file and line: " << events[0]["context"];

    engine::Log::Exception("boom");
    Wait(0.5);
    Settle(30);
    events = Events();
    ASSERT_EQ(events.size(), 3u);
    // Exceptions travel the same way as errors but carry a prefix in the message.
    EXPECT_EQ(events[2]["message"], "Custom Exception:boom");

    CustomLogHandler* first = CustomLogHandler::Installed();
    CustomLogHandler::Create();
    test.engine.Step();
    EXPECT_EQ(CustomLogHandler::Installed(), first) << "installed once, then reused";
}

TEST_F(Telemetry, AFailedWriteIsNeverLoggedAndSignedInEventsNameThePlayer) {
    Run(OnlinePlayer::Init());
    CustomLogHandler::Create();
    engine::Log::Error("with a player");
    Wait(0.5);
    Settle(30);
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["player"], OnlinePlayer::PlayFabId());

    // With the server gone, the next send has to fail. If that failure were logged as an error, it
    // could itself become a new event to send.
    server.reset();
    engine::Log::Error("lost");
    Wait(0.5);
    Settle(60);
    // Uninstalled, the engine's log comes back, so a capture would now hear
    // anything the failed send logged; it must have logged nothing.
    testing_support::LogCapture log;
    engine::GameObject::Destroy(engine::GameObject::Find(CustomLogHandler::ObjectName));
    test.engine.Step();
    Settle(30);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Telemetry, OnATestDeviceTheHandlerRemovesItself) {
    OnlineSettings settings = OnlineSettings::Get();
    // The device list is set before Create, and a frame is stepped afterwards so that the
    // handler's removal has taken effect when it is looked up.
    settings.TestDevices = {engine::Application::DeviceUniqueIdentifier()};
    OnlineSettings::Set(settings);
    CustomLogHandler::Create();
    test.engine.Step();
    EXPECT_EQ(engine::GameObject::Find(CustomLogHandler::ObjectName), nullptr);
    EXPECT_TRUE(CustomLogHandler::IsTestDevice());
    testing_support::LogCapture log;
    engine::Log::Error("stays on the device");
    // With no handler in the way, the error reaches the ordinary log.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stays on the device"));
}

}  // namespace
}  // namespace online_tests
