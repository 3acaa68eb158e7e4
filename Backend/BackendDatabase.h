#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace backend {

// The backend's store in one SQLite file. Ids, tokens and code nonces are
// kept only as hashes; every value is bound, never spliced into SQL. Each
// write is one transaction, so a process killed mid-write leaves the old or
// the new value. Safe to use from the server's threads.
class BackendDatabase {
public:
    BackendDatabase() = default;
    ~BackendDatabase();
    BackendDatabase(const BackendDatabase&) = delete;
    BackendDatabase& operator=(const BackendDatabase&) = delete;

    bool Open(const std::string& path, std::string& error);
    void Close();

    enum class Identity { Custom, Platform };
    // The player of an identity; with `create`, a new one when none exists.
    // `created` tells which. None when not found and not created.
    std::optional<std::string> FindOrCreatePlayer(Identity kind, const std::string& identity, bool create,
                                                  bool& created, std::string& error);

    void StoreSession(const std::string& token, const std::string& playerId, std::int64_t expires);
    // The player of a live session, or none.
    std::optional<std::string> SessionPlayer(const std::string& token, std::int64_t now);

    // Marks a one-time code's nonce used; false if it was used before.
    bool UseCodeOnce(const std::string& nonce, std::int64_t expires, std::int64_t now);

    // Writes all pairs or none; false with a reason (such as too many keys).
    bool WriteData(const std::string& playerId, const std::map<std::string, std::string>& values, size_t maxKeys,
                   std::string& error);
    std::map<std::string, std::string> ReadData(const std::string& playerId);

    void AddEvent(const std::string& playerId, const std::string& name, const std::string& body, std::int64_t time);
    void AddTelemetry(const std::string& ns, const std::string& name, const std::string& payload, std::int64_t time);

    // "<name> <body>" of a player's events, oldest first (tests and tools).
    std::vector<std::string> EventBodies(const std::string& playerId);
    // The telemetry payloads, oldest first (tests and tools).
    std::vector<std::string> TelemetryPayloads();
    // Counts for tests and tools.
    int CountRows(const std::string& table);

    static std::string HashIdentity(Identity kind, const std::string& identity);

private:
    bool Exec(const char* sql, std::string& error);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
};

}  // namespace backend
