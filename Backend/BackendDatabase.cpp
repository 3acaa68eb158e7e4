/*
 * Keeps players, sessions, used codes, player data, events and telemetry in SQLite tables behind
 * one connection. Open creates the tables and must succeed before the queries are used, and each
 * public method that touches the connection holds _mutex meanwhile, so threads take turns. Queries
 * go through the local Statement class, which throws on a database error. FindOrCreatePlayer and
 * WriteData turn that into a failed result with a reason; the other queries let the exception
 * reach the caller.
 */
#include "Backend/BackendDatabase.h"

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

#include "Engine/Online/Crypto.h"

namespace backend {

namespace {

// One prepared statement with its values bound by position.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Positions count from 1, while the columns read by Text and Int count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as a fresh hash may be
    // bound, and passing the length keeps embedded zero bytes.
    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t number) {
        sqlite3_bind_int64(_statement, index, number);
        return *this;
    }
    // True while there is a row.
    bool Step() {
        // A plain write yields no rows, so one Step carries it out and returns false.
        int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw std::runtime_error(sqlite3_errmsg(_db));
    }
    std::string Text(int column) {
        // The text is fetched before its byte count, since fetching may convert the value and
        // change the length. NULL comes back as an empty string.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(_statement, column); }

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace

BackendDatabase::~BackendDatabase() { Close(); }

// May be called more than once. Statements are locals declared after the lock, so they are
// finalised before the mutex is free and none is open here.
void BackendDatabase::Close() {
    std::lock_guard lock(_mutex);
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

// Expects the caller to hold _mutex; taking it again here would deadlock, as std::mutex is not
// recursive. SQLite allocates the message, so it is freed after the copy.
bool BackendDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "unknown database error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool BackendDatabase::Open(const std::string& path, std::string& error) {
    std::lock_guard lock(_mutex);
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the error text
        // and still has to be closed.
        error = _db ? sqlite3_errmsg(_db) : "could not open the database";
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(_db, 5000);
    return Exec("PRAGMA journal_mode=WAL;"
                // In WAL mode a killed process loses nothing committed; only a
                // power cut may drop the last commits, never corrupt the file.
                "PRAGMA synchronous=NORMAL;"
                "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, identity TEXT UNIQUE NOT NULL, created INTEGER);"
                "CREATE TABLE IF NOT EXISTS sessions(token TEXT PRIMARY KEY, player TEXT NOT NULL, expires INTEGER);"
                "CREATE TABLE IF NOT EXISTS codes(nonce TEXT PRIMARY KEY, expires INTEGER);"
                "CREATE TABLE IF NOT EXISTS data(player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                " PRIMARY KEY(player, key));"
                "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, player TEXT, name TEXT, body TEXT, time INTEGER);"
                "CREATE TABLE IF NOT EXISTS telemetry(id INTEGER PRIMARY KEY, namespace TEXT, name TEXT, payload TEXT,"
                " time INTEGER);",
                error);
}

// The prefix goes into the hash, so the same text used as a custom and as a platform identity
// gives two players: "custom:abc" and "platform:abc" hash differently.
std::string BackendDatabase::HashIdentity(Identity kind, const std::string& identity) {
    return engine::Crypto::Sha256Hex((kind == Identity::Custom ? "custom:" : "platform:") + identity);
}

// None has two meanings: with `error` untouched the player does not exist, with `error` set the
// database failed, so a caller that tells them apart has to pass in an empty `error`. One lock
// covers search and insert, so two threads with the same identity cannot both create it.
std::optional<std::string> BackendDatabase::FindOrCreatePlayer(Identity kind, const std::string& identity, bool create,
                                                               bool& created, std::string& error) {
    created = false;
    std::lock_guard lock(_mutex);
    try {
        std::string hash = HashIdentity(kind, identity);
        Statement find(_db, "SELECT id FROM players WHERE identity = ?1");
        find.Bind(1, hash);
        if (find.Step()) return find.Text(0);
        if (!create) return std::nullopt;
        // Player ids are public (support messages carry them), so they are
        // random and say nothing of the identity behind them.
        std::string id = engine::Crypto::ToHex(engine::Crypto::SecureRandomBytes(8));
        Statement insert(_db, "INSERT INTO players(id, identity, created) VALUES(?1, ?2, strftime('%s','now'))");
        insert.Bind(1, id).Bind(2, hash).Step();
        created = true;
        return id;
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

void BackendDatabase::StoreSession(const std::string& token, const std::string& playerId, std::int64_t expires) {
    std::lock_guard lock(_mutex);
    // The token itself is not stored; SessionPlayer finds the row by hashing in the same way.
    // Storing a token again replaces its player and expiry.
    Statement insert(_db, "INSERT OR REPLACE INTO sessions(token, player, expires) VALUES(?1, ?2, ?3)");
    insert.Bind(1, engine::Crypto::Sha256Hex(token)).Bind(2, playerId).Bind(3, expires).Step();
}

std::optional<std::string> BackendDatabase::SessionPlayer(const std::string& token, std::int64_t now) {
    std::lock_guard lock(_mutex);
    Statement find(_db, "SELECT player, expires FROM sessions WHERE token = ?1");
    find.Bind(1, engine::Crypto::Sha256Hex(token));
    // A session is still live in the second it expires: with expires 100 it is accepted at 100 and
    // refused at 101.
    if (!find.Step() || find.Int(1) < now) return std::nullopt;
    return find.Text(0);
}

bool BackendDatabase::UseCodeOnce(const std::string& nonce, std::int64_t expires, std::int64_t now) {
    std::lock_guard lock(_mutex);
    // Nonces past their expiry are forgotten here, after which the same nonce would count as new,
    // so callers have to check a code's expiry themselves.
    Statement prune(_db, "DELETE FROM codes WHERE expires < ?1");
    prune.Bind(1, now).Step();
    Statement insert(_db, "INSERT OR IGNORE INTO codes(nonce, expires) VALUES(?1, ?2)");
    insert.Bind(1, engine::Crypto::Sha256Hex(nonce)).Bind(2, expires).Step();
    // An ignored duplicate changes no row, so 1 means that the nonce was new. The lock keeps
    // another thread's write from altering the count.
    return sqlite3_changes(_db) == 1;
}

bool BackendDatabase::WriteData(const std::string& playerId, const std::map<std::string, std::string>& values,
                                size_t maxKeys, std::string& error) {
    std::lock_guard lock(_mutex);
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens before
    // anything is written.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    try {
        for (auto& [key, value] : values) {
            Statement write(_db, "INSERT OR REPLACE INTO data(player, key, value) VALUES(?1, ?2, ?3)");
            write.Bind(1, playerId).Bind(2, key).Bind(3, value).Step();
        }
        // Counted after writing, inside the transaction, so overwritten keys are not counted
        // twice. With maxKeys 256 and 250 keys kept, six new ones pass; a seventh makes 257 and
        // rolls the whole batch back.
        Statement count(_db, "SELECT COUNT(*) FROM data WHERE player = ?1");
        count.Bind(1, playerId).Step();
        if (static_cast<size_t>(count.Int(0)) > maxKeys) {
            std::string ignored;
            Exec("ROLLBACK", ignored);
            error = "a player keeps at most " + std::to_string(maxKeys) + " keys";
            return false;
        }
    } catch (const std::exception& failure) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
        error = failure.what();
        return false;
    }
    return Exec("COMMIT", error);
}

std::map<std::string, std::string> BackendDatabase::ReadData(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    std::map<std::string, std::string> values;
    Statement read(_db, "SELECT key, value FROM data WHERE player = ?1");
    read.Bind(1, playerId);
    while (read.Step()) values[read.Text(0)] = read.Text(1);
    return values;
}

void BackendDatabase::AddEvent(const std::string& playerId, const std::string& name, const std::string& body,
                               std::int64_t time) {
    std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO events(player, name, body, time) VALUES(?1, ?2, ?3, ?4)");
    insert.Bind(1, playerId).Bind(2, name).Bind(3, body).Bind(4, time).Step();
}

void BackendDatabase::AddTelemetry(const std::string& ns, const std::string& name, const std::string& payload,
                                   std::int64_t time) {
    std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO telemetry(namespace, name, payload, time) VALUES(?1, ?2, ?3, ?4)");
    insert.Bind(1, ns).Bind(2, name).Bind(3, payload).Bind(4, time).Step();
}

std::vector<std::string> BackendDatabase::EventBodies(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    std::vector<std::string> bodies;
    // The id is the table's rowid, which grows with each insert, so this order is the order of
    // arrival.
    Statement read(_db, "SELECT name, body FROM events WHERE player = ?1 ORDER BY id");
    read.Bind(1, playerId);
    while (read.Step()) bodies.push_back(read.Text(0) + " " + read.Text(1));
    return bodies;
}

std::vector<std::string> BackendDatabase::TelemetryPayloads() {
    std::lock_guard lock(_mutex);
    std::vector<std::string> payloads;
    Statement read(_db, "SELECT payload FROM telemetry ORDER BY id");
    while (read.Step()) payloads.push_back(read.Text(0));
    return payloads;
}

int BackendDatabase::CountRows(const std::string& table) {
    static const std::vector<std::string> tables = {"players", "sessions", "codes", "data", "events", "telemetry"};
    bool known = false;
    for (auto& name : tables) known = known || name == table;
    // A table name cannot be bound as a value, so only names from this list get into the SQL text.
    if (!known) throw std::invalid_argument("no table " + table);
    std::lock_guard lock(_mutex);
    Statement count(_db, ("SELECT COUNT(*) FROM " + table).c_str());
    count.Step();
    return static_cast<int>(count.Int(0));
}

}  // namespace backend
