/*
 * Carries error-level log entries from whichever thread logs them to the backend's telemetry.
 * Awake decides whether this device takes part, marks the shared queue live and installs
 * TelemetryForwarder, which adds records under the queue's mutex. Update empties the queue on the
 * main loop and passes the records through LogFormat or LogException to Send, where one delayed
 * task at a time does the write. OnDestroy turns the queue off and gives the log back.
 */
#include "Scripts/online/CustomLogHandler.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include <nlohmann/json.hpp>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/StackTrace.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Online/BackendClient.h"
#include "Scripts/online/OnlineSettings.h"

TEATIME_COMPONENT(CustomLogHandler);

namespace {

struct Record {
    engine::LogLevel level;
    std::string message;
    std::string stack;
};

struct Queue {
    std::mutex mutex;
    std::deque<Record> records;
    // A handler put back after its component ended (by whoever replaced it
    // and restores what was there) hands records to the engine's own log.
    bool live = false;
};

// Shared ownership lets a forwarder that other code has kept go on using the queue after the
// component is gone.
std::shared_ptr<Queue>& SharedQueue() {
    static auto queue = std::make_shared<Queue>();
    return queue;
}

engine::Ref<CustomLogHandler>& InstalledHandler() {
    static engine::Ref<CustomLogHandler> handler;
    return handler;
}

// The process's log handler while telemetry is on. It only queues: it runs on
// whatever thread logs, under the log's lock, and must never log itself.
struct TelemetryForwarder {
    std::shared_ptr<Queue> queue;
    void operator()(const engine::LogEntry& entry) const {
        {
            // The live check has its own short lock, so the stack capture further down runs
            // without holding the mutex.
            std::lock_guard lock(queue->mutex);
            if (!queue->live) {
                engine::Log::DefaultHandler(entry);
                return;
            }
        }
        // Plain logs and warnings end here: while telemetry is on they reach neither the queue nor
        // the engine's own log.
        if (entry.level == engine::LogLevel::Log || entry.level == engine::LogLevel::Warning) return;
        // A failure to capture or queue loses the record quietly: an exception must not escape
        // into the code that was logging, and reporting it would log from inside the handler.
        try {
            // Leaves out the log's own frames and this one.
            std::string stack = engine::StackTrace::Capture(2);
            std::lock_guard lock(queue->mutex);
            // When the queue is full the new record is dropped and the 64 older ones stay.
            if (queue->records.size() >= CustomLogHandler::MaxQueued) return;
            queue->records.push_back({entry.level, entry.message.substr(0, CustomLogHandler::MaxMessageBytes),
                                      std::move(stack)});
        } catch (...) {
        }
    }
};

}  // namespace

void CustomLogHandler::Reflect(engine::TypeBuilder&) {}

CustomLogHandler* CustomLogHandler::Installed() { return InstalledHandler().Get(); }

bool CustomLogHandler::IsTestDevice() {
    // Checks the handler's type as well as the component, because other code may have replaced the
    // log handler since Awake.
    return !InstalledHandler() || !engine::Log::HandlerIsOfType(typeid(TelemetryForwarder));
}

void CustomLogHandler::Create() {
    if (InstalledHandler()) return;
    engine::GameObject::Create(ObjectName)->AddComponent<CustomLogHandler>();
}

void CustomLogHandler::Awake() {
    const std::string& device = engine::Application::DeviceUniqueIdentifier();
    const auto& devices = OnlineSettings::Get().TestDevices;
    // Telemetry is on when the device is not in the list, so an empty list turns it on everywhere.
    bool on = std::find(devices.begin(), devices.end(), device) == devices.end();
    engine::Log::Info(std::string("Log telemetry enabled: ") + (on ? "True" : "False") + " for device " + device);
    if (!on || InstalledHandler()) {
        engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(&GetGameObject());
    engine::Log::Info("Using custom log handler to send telemetry data");
    InstalledHandler() = engine::Ref<CustomLogHandler>(this);
    {
        // Drops any record that a thread queued after an earlier OnDestroy, having passed the live
        // check just before it. Live is set before SetHandler so that the first entry is queued
        // and not handed to the default handler.
        std::lock_guard lock(SharedQueue()->mutex);
        SharedQueue()->records.clear();
        SharedQueue()->live = true;
    }
    engine::Log::SetHandler(TelemetryForwarder{SharedQueue()});
}

void CustomLogHandler::OnDestroy() {
    // An instance that destroyed itself in Awake was never installed, so it must not shut down the
    // one that is.
    if (InstalledHandler().Get() != this) return;
    // The handler's queue outlives it; the engine's own log comes back.
    {
        std::lock_guard lock(SharedQueue()->mutex);
        SharedQueue()->live = false;
        SharedQueue()->records.clear();
    }
    if (engine::Log::HandlerIsOfType(typeid(TelemetryForwarder))) engine::Log::SetHandler({});
    InstalledHandler() = {};
}

void CustomLogHandler::Update() {
    // Swapping keeps the lock short: threads that log are not held up by the loop below, and an
    // entry logged during it waits for the next Update.
    std::deque<Record> records;
    {
        std::lock_guard lock(SharedQueue()->mutex);
        records.swap(SharedQueue()->records);
    }
    for (auto& record : records) {
        if (record.level == engine::LogLevel::Exception) {
            LogException(record.message, record.stack);
        } else {
            LogFormat(record.level, record.message, record.stack);
        }
    }
}

void CustomLogHandler::LogFormat(engine::LogLevel type, const std::string& message, const std::string& stack) {
    if (type == engine::LogLevel::Log || type == engine::LogLevel::Warning) return;
    Send(message, stack);
}

void CustomLogHandler::LogException(const std::string& message, const std::string& stack) {
    Send("Custom Exception:" + message, stack);
}

void CustomLogHandler::Send(std::string message, std::string stack) {
    if (engine::Application::GetPlatform() == engine::Platform::Switch || _sendingTelemetry) return;
    // Set before the task starts. If three errors are drained in one Update with no send pending,
    // the first is sent and the other two are dropped.
    _sendingTelemetry = true;
    StartTask(SendLater(std::move(message), std::move(stack)));
}

engine::Task<> CustomLogHandler::SendLater(std::string message, std::string stack) {
    co_await engine::DelayRealtime{SendDelayMs};
    try {
        engine::BackendClient* client = engine::BackendClient::Current();
        const std::string& key = OnlineSettings::Get().TelemetryKey;
        if (client && !key.empty()) {
            std::string player = client->CurrentLogin().playerId;
            nlohmann::json payload = nlohmann::json::object();
            payload["message"] = message;
            payload["context"] = stack;
            payload["player"] = player.empty() ? nlohmann::json() : nlohmann::json(player);
            payload["platform"] = engine::Application::PlatformName(engine::Application::GetPlatform());
            payload["app_version"] = engine::Application::Version();
            nlohmann::json event{{"namespace", "custom"}, {"name", "log_event"}, {"payload", payload}};
            // The answer is of no interest: a refused write is one lost record.
            client->WriteTelemetry(key, nlohmann::json::array({event}));
        }
    } catch (...) {
    }
    // Reached even when the write threw, as the catch swallows everything. If the flag stayed set,
    // Send would turn away every later record.
    _sendingTelemetry = false;
}
