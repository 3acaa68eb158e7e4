#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Task.h"

namespace engine {
class TypeBuilder;
}

// Turns every logged error, failed assertion and exception into one
// telemetry event of the game backend. Made by the title when it wakes
// (Create): on the developers' test devices it removes itself and the
// engine's own log stays; elsewhere it becomes the process's log handler,
// lives across scenes, and the device's own log hears nothing more. Made
// once per process; later title visits reuse it. Records may come from any
// thread: they are queued and sent from the main loop, at most one event
// per 300 ms, the rest dropped. Nothing about sending is ever logged.
class CustomLogHandler : public engine::Component {
public:
    static constexpr const char* ObjectName = "CustomLogHandler";
    static constexpr int SendDelayMs = 300;
    static constexpr size_t MaxQueued = 64;
    static constexpr size_t MaxMessageBytes = 8192;

    static void Reflect(engine::TypeBuilder& type);

    // The title's call: the installed handler, or a new one.
    static void Create();
    // Telemetry is off in this process: the log handler is not ours.
    static bool IsTestDevice();
    static CustomLogHandler* Installed();

    void LogFormat(engine::LogLevel type, const std::string& message, const std::string& stack);
    void LogException(const std::string& message, const std::string& stack);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool SendingTelemetry() const { return _sendingTelemetry; }

private:
    void Send(std::string message, std::string stack);
    engine::Task<> SendLater(std::string message, std::string stack);

    bool _sendingTelemetry = false;
};
