#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Promise.h"

namespace engine {

// The game backend's client. Each call is one HTTP request off the main
// thread with a time-out; its promise completes on the main loop with the
// answer or a printable report, never with an exception. A login keeps the
// session token the server handed out, and player calls go out only with it.
// Plain http is used only towards this machine (loopback); anything else
// must be https.
class BackendClient {
public:
    static constexpr double DefaultTimeoutSeconds = 10;
    static constexpr size_t MaxAnswerBytes = 4u * 1024u * 1024u;

    struct Response {
        bool ok = false;
        int status = 0;
        nlohmann::json body;
        // What went wrong, fit for a log line: never a credential.
        std::string error;
    };
    struct Login {
        std::string playerId;
        std::string entityId;
        std::string entityType;
    };

    BackendClient();
    // Waits for requests still in flight (each is bounded by its time-out).
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // The client the game uses; none until the app binds one.
    static BackendClient* Current();
    static void Bind(BackendClient* client);

    bool SetBaseUrl(const std::string& url, std::string& error);
    const std::string& BaseUrl() const { return _baseUrl; }
    static bool IsAllowedBaseUrl(const std::string& url, std::string& error);
    void SetTitleId(std::string titleId) { _titleId = std::move(titleId); }
    const std::string& TitleId() const { return _titleId; }
    void SetTimeoutSeconds(double seconds) { _timeoutSeconds = seconds; }

    Promise<Response> LoginWithCustomId(const std::string& customId, bool createAccount);
    Promise<Response> LoginWithServerAuthCode(const std::string& code, bool createAccount);
    // A server-accepted session is held (and none has been refused since).
    bool IsClientLoggedIn() const;
    // The current login; empty ids when there is none.
    Login CurrentLogin() const;
    void Logout();

    Promise<Response> UpdateUserData(const std::map<std::string, std::string>& data);
    Promise<Response> GetUserData(const std::string& playerId);
    Promise<Response> WritePlayerEvent(const std::string& name, const nlohmann::json& body);
    Promise<Response> ExecuteFunction(const std::string& name);
    // Authorised by the telemetry key alone; no login needed.
    Promise<Response> WriteTelemetry(const std::string& telemetryKey, const nlohmann::json& events);

    // The session token, only for the checks that it never leaks anywhere.
    std::string SessionTokenForChecks() const {
        std::lock_guard lock(_session->mutex);
        return _session->token;
    }
    // Requests handed to the network so far (tests: "nothing went out").
    int RequestsSent() const { return _requestsSent; }

private:
    struct Session {
        std::mutex mutex;
        std::string token;
        Login login;
        int generation = 0;
    };
    struct Call {
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
    };
    Promise<Response> Send(Call call);
    Promise<Response> SendWithSession(std::string path, nlohmann::json body);
    Promise<Response> LoginCall(std::string path, nlohmann::json body);
    static Response Perform(const std::string& baseUrl, const Call& call, double timeoutSeconds);
    static Response Refused(const std::string& why);

    std::string _baseUrl;
    std::string _titleId;
    double _timeoutSeconds = DefaultTimeoutSeconds;
    std::shared_ptr<Session> _session = std::make_shared<Session>();
    std::atomic<int> _requestsSent{0};

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex _workersMutex;
    std::vector<Worker> _workers;
};

}  // namespace engine
