/*
 * Turns HTTP requests into reads and writes of the database and answers them in JSON, or in PNG
 * for avatars. Start opens the database, sets the limits, adds the routes, binds and only then
 * starts the listening thread; Stop undoes this in the reverse order. A login checks the title and
 * the identity, then stores a session token, which Authorise later turns back into a player id for
 * the player calls. Handlers check a request completely before they write, and they leave with an
 * error answer at the first check that fails. They run on httplib's worker threads, so the
 * telemetry counters they share sit behind a mutex.
 */
#include "Backend/BackendServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/IO/JsonNesting.h"
#include "Engine/Online/Crypto.h"
#include "Engine/Online/ServerAuthCode.h"

namespace backend {

using nlohmann::json;

namespace {

constexpr const char* JsonType = "application/json";
// A telemetry body opens four levels (body, events list, event, payload), so 8 leaves room for it,
// and the rest is headroom for the free-form body of a player event.
constexpr int MaxNesting = 8;

void Fail(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_content(json{{"error", why}}.dump(), JsonType);
}

void Succeed(httplib::Response& response, const json& body) {
    response.status = 200;
    response.set_content(body.dump(), JsonType);
}

// The body as a JSON object whose members are all among `allowed`; answers
// 400 itself otherwise.
bool ParseBody(const httplib::Request& request, httplib::Response& response, std::initializer_list<const char*> allowed,
               json& out) {
    // The depth is measured on the raw text, before a tree is built from it.
    if (engine::JsonNesting::Exceeds(request.body, MaxNesting)) {
        Fail(response, 400, "the body nests too deeply");
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check turns into a 400. If it threw, the route's wrapper would answer 500 for a client's
    // mistake.
    out = json::parse(request.body, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        Fail(response, 400, "the body is not a JSON object");
        return false;
    }
    for (auto& [name, value] : out.items()) {
        bool known = false;
        for (const char* member : allowed) known = known || name == member;
        if (!known) {
            Fail(response, 400, "unknown member " + name.substr(0, 64));
            return false;
        }
    }
    return true;
}

// A wrong type fails even when the member is optional. A missing optional member succeeds and
// leaves `out` as the caller set it.
bool GetString(const json& body, const char* name, std::string& out, bool required = true) {
    auto it = body.find(name);
    if (it == body.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// A missing member counts as success and leaves `out` alone, so the caller's initial value is the
// default: a login without createAccount does not create an account.
bool GetBool(const json& body, const char* name, bool& out) {
    auto it = body.find(name);
    if (it == body.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Keys are the game's plain save and setting names.
bool IsPlainKey(const std::string& key) {
    // The length is in bytes, 1 to 64. The ranges below compare plain ASCII, so the result does
    // not depend on the locale and a byte of an accented letter is refused.
    if (key.empty() || key.size() > 64) return false;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

// Only the difference between two of these readings means something. The steady clock does not
// jump when the system time is set, so a rate window can't be stretched or cut short by that.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Settings are written to `out` as they are met, so after a false return it may be half filled and
// must be dropped. Settings that are absent keep the value `out` came with.
bool BackendConfig::Parse(const std::string& text, BackendConfig& out, std::string& error) {
    json config = json::parse(text, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        error = "the configuration is not a JSON object";
        return false;
    }
    // The type and range tests are part of each branch's condition, so a known name with a bad
    // value falls through to the last branch. A tokenLifetimeSeconds of 0 or "60" is refused just
    // like a misspelt name.
    for (auto& [name, value] : config.items()) {
        if (name == "titleId" && value.is_string()) {
            out.titleId = value.get<std::string>();
        } else if (name == "telemetryKey" && value.is_string()) {
            out.telemetryKey = value.get<std::string>();
        } else if (name == "extrasLinks" && value.is_object()) {
            for (auto& [key, link] : value.items()) {
                if (!link.is_string()) {
                    error = "extras link " + key + " is not a text";
                    return false;
                }
                out.extrasLinks[key] = link.get<std::string>();
            }
        } else if (name == "tokenLifetimeSeconds" && value.is_number_integer() && value.get<std::int64_t>() > 0) {
            out.tokenLifetimeSeconds = value.get<std::int64_t>();
        } else if (name == "telemetryPerSecond" && value.is_number_integer() && value.get<int>() > 0) {
            // The setting's name and the field differ: the number is applied per window, and the
            // window's length is telemetryWindowSeconds, which is not read from this text.
            out.telemetryPerWindow = value.get<int>();
        } else {
            error = "unknown or mistyped setting " + name;
            return false;
        }
    }
    return true;
}

BackendServer::BackendServer(BackendConfig config) : _config(std::move(config)) {}

// Destroying a std::thread that is still joinable ends the process, so the listening thread has to
// be joined before the members go.
BackendServer::~BackendServer() { Stop(); }

// Seconds since the system clock's epoch, unless the configuration supplies a clock. Session
// expiry, platform codes and event times all take their time from here, so a replaced clock moves
// them together.
std::int64_t BackendServer::Now() const {
    if (_config.clock) return _config.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// On a server that already runs, this returns true and ignores the path and port. Each failure
// leaves the server stopped with the reason in `error`.
bool BackendServer::Start(const std::string& databasePath, int port, std::string& error) {
    if (_running) return true;
    if (!_database.Open(databasePath, error)) return false;
    _server = std::make_unique<httplib::Server>();
    _server->set_payload_max_length(_config.maxBodyBytes);
    // The conversion goes through microseconds to keep fractions: 0.25 seconds becomes 250000,
    // where whole seconds would give 0.
    auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::duration<double>(_config.readTimeoutSeconds));
    _server->set_read_timeout(timeout);
    _server->set_write_timeout(timeout);
    Route();
    // Loopback only: the service speaks plain HTTP and is for this machine.
    _port = port == 0 ? _server->bind_to_any_port("127.0.0.1") : (_server->bind_to_port("127.0.0.1", port) ? port : -1);
    // Both ways of binding report failure as a value that is not positive. Dropping the server
    // here makes a later Stop return at once and lets Start be tried again.
    if (_port <= 0) {
        error = "could not listen on 127.0.0.1:" + std::to_string(port);
        _server.reset();
        _database.Close();
        return false;
    }
    _running = true;
    // The port is already bound, so a failure to bind was reported by the caller's own thread. The
    // thread uses _server through `this`, which is why Stop joins it before it resets the pointer.
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop that comes before the loop runs would be lost, and the loop
    // would then never end: the server counts as started once it listens.
    for (int i = 0; i < 2000 && !_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The order matters: stop() makes the listen call return, the join waits for that, and only then
// may the server and the database its handlers use go away. A second call finds no server and does
// nothing.
void BackendServer::Stop() {
    if (!_server) return;
    _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
    _database.Close();
    _running = false;
}

void BackendServer::Route() {
    // Wraps a member function as an httplib handler. `handler` is captured by value because the
    // returned lambda outlives this call.
    auto guarded = [this](void (BackendServer::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            try {
                (this->*handler)(request, response);
            } catch (const std::exception& failure) {
                // Whatever a handler throws, such as a JSON type error, ends as a JSON 500 in the
                // same form as the other errors.
                Fail(response, 500, std::string("the backend failed: ") + failure.what());
            }
        };
    };
    _server->Post("/login/custom", guarded(&BackendServer::LoginCustom));
    _server->Post("/login/platform", guarded(&BackendServer::LoginPlatform));
    _server->Post("/player/data/update", guarded(&BackendServer::UpdateData));
    _server->Post("/player/data/read", guarded(&BackendServer::ReadData));
    _server->Post("/player/event", guarded(&BackendServer::PlayerEvent));
    _server->Post("/telemetry", guarded(&BackendServer::Telemetry));
    _server->Post("/function", guarded(&BackendServer::Function));
    // The pattern must match the whole path, and the captured name can hold no slash, so Avatar
    // can join it to the folder as one path element. Widening the pattern would break that.
    _server->Get(R"(/avatars/([A-Za-z0-9_-]{1,64}\.png))", guarded(&BackendServer::Avatar));
}

// Shared end of both logins. The session is stored before the answer is written, so the token is
// known by the time the client has it. Its expiry is an absolute time: at 1000 with a lifetime of
// 3600 it is 4600.
void BackendServer::AnswerLogin(const std::string& playerId, bool created, httplib::Response& response) {
    std::string token = engine::Crypto::SecureRandomHex(32);
    _database.StoreSession(token, playerId, Now() + _config.tokenLifetimeSeconds);
    // A braced list whose elements are all pairs starting with a text becomes a JSON object, here
    // and in the other Succeed calls.
    Succeed(response, {{"playerId", playerId},
                       {"sessionToken", token},
                       {"newlyCreated", created},
                       {"entity", {{"id", playerId}, {"type", "title_player_account"}}}});
}

void BackendServer::LoginCustom(const httplib::Request& request, httplib::Response& response) {
    json body;
    if (!ParseBody(request, response, {"customId", "createAccount", "titleId"}, body)) return;
    std::string customId, titleId;
    bool create = false;
    if (!GetString(body, "customId", customId) || !GetString(body, "titleId", titleId) ||
        !GetBool(body, "createAccount", create)) {
        return Fail(response, 400, "customId and titleId must be texts, createAccount a truth value");
    }
    if (titleId != _config.titleId) return Fail(response, 403, "unknown title");
    if (customId.size() < 16 || customId.size() > 100) return Fail(response, 400, "the custom id has a bad length");
    bool created = false;
    std::string error;
    auto player = _database.FindOrCreatePlayer(BackendDatabase::Identity::Custom, customId, create, created, error);
    // No player and an empty `error` means there is no such account and none was to be made, hence
    // 404. A text in `error` means the lookup itself failed, hence 500.
    if (!player) return Fail(response, error.empty() ? 404 : 500, error.empty() ? "no such account" : error);
    AnswerLogin(*player, created, response);
}

void BackendServer::LoginPlatform(const httplib::Request& request, httplib::Response& response) {
    json body;
    if (!ParseBody(request, response, {"serverAuthCode", "createAccount", "titleId"}, body)) return;
    std::string code, titleId;
    bool create = false;
    if (!GetString(body, "serverAuthCode", code) || !GetString(body, "titleId", titleId) ||
        !GetBool(body, "createAccount", create)) {
        return Fail(response, 400, "serverAuthCode and titleId must be texts, createAccount a truth value");
    }
    if (titleId != _config.titleId) return Fail(response, 403, "unknown title");
    // Without a key there is nothing to check a code against, so the request ends before Verify is
    // called.
    if (_config.platformKey.empty()) return Fail(response, 403, "platform logins are not set up");
    auto checked = engine::ServerAuthCode::Verify(_config.platformKey, code, Now());
    if (!checked.ok) return Fail(response, 401, checked.error);
    // The nonce is recorded only after the code has passed Verify, so a refused code leaves no
    // trace here. It is spent even if the account lookup below answers 404; trying again with
    // createAccount then takes a fresh code.
    if (!_database.UseCodeOnce(checked.nonce, Now() + engine::ServerAuthCode::LifetimeSeconds, Now())) {
        return Fail(response, 401, "the code was used before");
    }
    bool created = false;
    std::string error;
    auto player =
        _database.FindOrCreatePlayer(BackendDatabase::Identity::Platform, checked.accountId, create, created, error);
    if (!player) return Fail(response, error.empty() ? 404 : 500, error.empty() ? "no such account" : error);
    AnswerLogin(*player, created, response);
}

bool BackendServer::Authorise(const httplib::Request& request, httplib::Response& response, std::string& playerId) {
    std::string header = request.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test. The limit of 256 includes the seven characters of the prefix, which leaves 249
    // for the token.
    if (header.rfind(prefix, 0) != 0 || header.size() > 256) {
        Fail(response, 401, "a session token is needed");
        return false;
    }
    auto player = _database.SessionPlayer(header.substr(prefix.size()), Now());
    if (!player) {
        Fail(response, 401, "the session token is not valid");
        return false;
    }
    playerId = *player;
    return true;
}

void BackendServer::UpdateData(const httplib::Request& request, httplib::Response& response) {
    std::string player;
    if (!Authorise(request, response, player)) return;
    json body;
    if (!ParseBody(request, response, {"data"}, body)) return;
    auto data = body.find("data");
    if (data == body.end() || !data->is_object()) return Fail(response, 400, "data must be an object of texts");
    if (data->size() > _config.maxKeysPerWrite) return Fail(response, 413, "too many keys in one write");
    // The values are collected first and written in one call after the loop, so one bad key or
    // value means that nothing of the request is stored.
    std::map<std::string, std::string> values;
    for (auto& [key, value] : data->items()) {
        if (!IsPlainKey(key)) return Fail(response, 400, "a key is not a plain name");
        if (!value.is_string()) return Fail(response, 400, "the value of " + key + " is not a text");
        if (value.get_ref<const std::string&>().size() > _config.maxValueBytes) {
            return Fail(response, 413, "the value of " + key + " is too large");
        }
        values[key] = value.get<std::string>();
    }
    std::string error;
    // A false return is answered with 413, with the database's own text as the reason.
    if (!_database.WriteData(player, values, _config.maxKeysPerPlayer, error)) return Fail(response, 413, error);
    Succeed(response, json::object());
}

void BackendServer::ReadData(const httplib::Request& request, httplib::Response& response) {
    std::string player;
    if (!Authorise(request, response, player)) return;
    json body;
    if (!ParseBody(request, response, {"playerId"}, body)) return;
    std::string wanted;
    if (!GetString(body, "playerId", wanted)) return Fail(response, 400, "playerId must be a text");
    // The player always comes from the token; the id in the body has to agree with it and never
    // selects whose data is read.
    if (wanted != player) return Fail(response, 403, "another player's data");
    json data = json::object();
    for (auto& [key, value] : _database.ReadData(player)) data[key] = value;
    Succeed(response, {{"data", data}});
}

void BackendServer::PlayerEvent(const httplib::Request& request, httplib::Response& response) {
    std::string player;
    if (!Authorise(request, response, player)) return;
    json body;
    if (!ParseBody(request, response, {"name", "body"}, body)) return;
    std::string name;
    if (!GetString(body, "name", name) || !IsPlainKey(name)) return Fail(response, 400, "name must be a plain name");
    auto eventBody = body.find("body");
    if (eventBody == body.end() || !eventBody->is_object()) return Fail(response, 400, "body must be an object");
    std::string text = eventBody->dump();
    // The limit applies to the compact form that gets stored, not to the bytes sent: { "a" : 1 }
    // arrives as 11 characters and counts as 7.
    if (text.size() > _config.maxEventBodyBytes) return Fail(response, 413, "the event is too large");
    _database.AddEvent(player, name, text, Now());
    Succeed(response, json::object());
}

// A fixed window per client: the first call after the window has run out restarts it with a count
// of 0. With a limit of 5, calls 1 to 5 pass and the sixth is refused until the window ends.
// Refused calls are counted too but do not extend the window.
bool BackendServer::AllowTelemetry(const std::string& client) {
    std::lock_guard lock(_rateMutex);
    double now = SteadySeconds();
    Window& window = _telemetryWindows[client];
    if (now - window.start >= _config.telemetryWindowSeconds) window = {now, 0};
    return ++window.count <= _config.telemetryPerWindow;
}

void BackendServer::Telemetry(const httplib::Request& request, httplib::Response& response) {
    std::string key = request.get_header_value("X-Telemetry-Key");
    // An empty configured key turns telemetry off altogether, whatever the request sends.
    if (_config.telemetryKey.empty() || !engine::Crypto::ConstantTimeEquals(key, _config.telemetryKey)) {
        return Fail(response, 401, "the telemetry key is not valid");
    }
    // Checked after the key, so requests with a wrong key use up nobody's window. The unit is the
    // request, not the event: a batch of ten counts once, and so does a malformed body.
    if (!AllowTelemetry(request.remote_addr)) return Fail(response, 429, "too much telemetry; dropped");
    json body;
    if (!ParseBody(request, response, {"events"}, body)) return;
    auto events = body.find("events");
    if (events == body.end() || !events->is_array() || events->empty()) {
        return Fail(response, 400, "events must be a list");
    }
    if (events->size() > _config.maxTelemetryEvents) return Fail(response, 413, "too many events");
    for (auto& event : *events) {
        // Exactly three members, all three of them present, rules out extra ones without a loop
        // over the names.
        if (!event.is_object() || event.size() != 3 || !event.contains("namespace") || !event.contains("name") ||
            !event.contains("payload") || !event["namespace"].is_string() || !event["name"].is_string() ||
            !event["payload"].is_object()) {
            return Fail(response, 400, "an event needs namespace, name and payload");
        }
        for (auto& [field, value] : event["payload"].items()) {
            if (!(value.is_string() || value.is_null())) return Fail(response, 400, "payload " + field + " is not a text");
            if (value.is_string() && value.get_ref<const std::string&>().size() > _config.maxTelemetryFieldBytes) {
                return Fail(response, 413, "payload " + field + " is too large");
            }
        }
    }
    // Storing waits for a second pass, so a bad event late in the list can't leave the earlier
    // ones stored. The first pass has also made sure that both names are texts.
    for (auto& event : *events) {
        _database.AddTelemetry(event["namespace"], event["name"], event["payload"].dump(), Now());
    }
    Succeed(response, json::object());
}

void BackendServer::Function(const httplib::Request& request, httplib::Response& response) {
    std::string player;
    if (!Authorise(request, response, player)) return;
    json body;
    if (!ParseBody(request, response, {"name", "entity"}, body)) return;
    std::string name;
    if (!GetString(body, "name", name)) return Fail(response, 400, "name must be a text");
    auto entity = body.find("entity");
    // The entity may be left out. An id that is not a text compares unequal to the player id and
    // gets the same 403 as a foreign one.
    if (entity != body.end() && (!entity->is_object() || !entity->contains("id") || (*entity)["id"] != player)) {
        return Fail(response, 403, "another player's entity");
    }
    if (name != "GetExtrasLink") return Fail(response, 404, "no function " + name.substr(0, 64));
    json links = json::object();
    for (auto& [key, link] : _config.extrasLinks) links[key] = link;
    // The result is itself JSON packed into a text, so the client has to parse twice: first the
    // answer, then its "result" member.
    Succeed(response, {{"result", links.dump()}});
}

void BackendServer::Avatar(const httplib::Request& request, httplib::Response& response) {
    if (_config.avatarFolder.empty()) return Fail(response, 404, "no avatars here");
    std::filesystem::path path = std::filesystem::path(_config.avatarFolder) / request.matches[1].str();
    // Binary mode matters on Windows, where text mode would change line-end bytes inside the
    // image.
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail(response, 404, "no such avatar");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    response.set_content(bytes.str(), "image/png");
}

}  // namespace backend
