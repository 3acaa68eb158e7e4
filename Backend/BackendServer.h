#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Backend/BackendConfig.h"
#include "Backend/BackendDatabase.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace backend {

// The game backend: an HTTP service on a loopback port over one SQLite file.
// Logins (custom id, platform code) answer a player id, a session token and
// the entity; every other player call needs a live token and reaches only
// that token's player. Telemetry needs only the telemetry key and is
// rate-limited per client. Bodies are strict JSON within fixed sizes.
class BackendServer {
public:
    explicit BackendServer(BackendConfig config);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Opens the database and listens on 127.0.0.1 (port 0: a free one).
    bool Start(const std::string& databasePath, int port, std::string& error);
    void Stop();
    bool Running() const { return _running; }
    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    BackendDatabase& Database() { return _database; }
    const BackendConfig& Config() const { return _config; }

private:
    struct Answer;
    void Route();
    std::int64_t Now() const;
    bool AllowTelemetry(const std::string& client);

    void LoginCustom(const httplib::Request& request, httplib::Response& response);
    void LoginPlatform(const httplib::Request& request, httplib::Response& response);
    void UpdateData(const httplib::Request& request, httplib::Response& response);
    void ReadData(const httplib::Request& request, httplib::Response& response);
    void PlayerEvent(const httplib::Request& request, httplib::Response& response);
    void Telemetry(const httplib::Request& request, httplib::Response& response);
    void Function(const httplib::Request& request, httplib::Response& response);
    void Avatar(const httplib::Request& request, httplib::Response& response);

    void AnswerLogin(const std::string& playerId, bool created, httplib::Response& response);
    // The player of the request's token; answers 401 itself when there is none.
    bool Authorise(const httplib::Request& request, httplib::Response& response, std::string& playerId);

    BackendConfig _config;
    BackendDatabase _database;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::atomic<bool> _running{false};
    int _port = 0;
    std::mutex _rateMutex;
    struct Window {
        double start = 0;
        int count = 0;
    };
    std::map<std::string, Window> _telemetryWindows;
};

}  // namespace backend
