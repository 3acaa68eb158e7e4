/*
 * Talks to a game backend by JSON POST requests, each on its own worker thread, and hands every
 * answer back through a Promise. Send needs a base address set beforehand and starts a thread that
 * runs Perform on copies of what it needs. LoginCall and SendWithSession wrap Send: the first
 * stores the token of a complete login, the second attaches it and gives it up on a 401. Both
 * compare a generation number, raised by each login and logout, so that a late answer cannot touch
 * a session newer than its request.
 */
#include "Engine/Online/BackendClient.h"

#include <httplib.h>

#include <chrono>

#include "Engine/IO/JsonNesting.h"
#include "Engine/Online/HttpDownload.h"

namespace engine {

namespace {
BackendClient* currentClient = nullptr;

// Compares the text only and resolves no names. The IPv6 address is matched with and without
// brackets.
bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}
}  // namespace

BackendClient::BackendClient() = default;

// Waits for requests still running, as destroying a joinable std::thread would end the program. A
// client that is not the current one leaves the current one bound.
BackendClient::~BackendClient() {
    if (currentClient == this) currentClient = nullptr;
    std::lock_guard lock(_workersMutex);
    for (auto& worker : _workers) {
        if (worker.thread.joinable()) worker.thread.join();
    }
}

BackendClient* BackendClient::Current() { return currentClient; }
void BackendClient::Bind(BackendClient* client) { currentClient = client; }

bool BackendClient::IsAllowedBaseUrl(const std::string& url, std::string& error) {
    HttpDownload::Address address;
    if (!HttpDownload::Parse(url, address, error)) return false;
    // Each call brings its own path, so an address ending in /api is refused rather than silently
    // cut.
    if (address.target != "/") {
        error = "the backend address must not have a path";
        return false;
    }
    if (address.scheme == "http" && !IsLoopback(address.host)) {
        error = "plain http is used only towards this machine; use https";
        return false;
    }
    return true;
}

bool BackendClient::SetBaseUrl(const std::string& url, std::string& error) {
    if (!IsAllowedBaseUrl(url, error)) return false;
    HttpDownload::Address address;
    HttpDownload::Parse(url, address, error);
    // Put together from the parsed parts, so the port is always written out. A refused address
    // leaves the old one in place, and requests already sent keep the one they started with.
    _baseUrl = address.scheme + "://" + address.host + ":" + std::to_string(address.port);
    return true;
}

bool BackendClient::IsClientLoggedIn() const {
    std::lock_guard lock(_session->mutex);
    return !_session->token.empty();
}

// Reads token and login under one lock and gives an empty login when there is no token.
BackendClient::Login BackendClient::CurrentLogin() const {
    std::lock_guard lock(_session->mutex);
    return _session->token.empty() ? Login{} : _session->login;
}

void BackendClient::Logout() {
    std::lock_guard lock(_session->mutex);
    _session->token.clear();
    _session->login = {};
    // Makes a login still under way miss its check: sent at generation 3, it finds 4 on its return
    // and stores nothing.
    ++_session->generation;
}

BackendClient::Response BackendClient::Refused(const std::string& why) {
    Response response;
    response.error = why;
    return response;
}

BackendClient::Response BackendClient::Perform(const std::string& baseUrl, const Call& call, double timeoutSeconds) {
    Response response;
    httplib::Client client(baseUrl);
    // Turns fractional seconds into whole microseconds: 2.5 becomes 2,500,000.
    auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(timeoutSeconds));
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    // A redirect comes back as an ordinary answer and fails the check for 200 below, so the
    // request's headers are not sent on to another address.
    client.set_follow_location(false);
    if (baseUrl.rfind("https://", 0) == 0) client.enable_server_certificate_verification(true);
    httplib::Headers headers;
    for (auto& [name, value] : call.headers) headers.emplace(name, value);
    // The deadline covers the whole exchange, so a server that trickles its
    // answer cannot hold a caller past the time-out either.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string bytes;
    bool tooLarge = false, tooSlow = false;
    httplib::Request request;
    request.method = "POST";
    request.path = call.path;
    request.headers = headers;
    request.body = call.body;
    request.set_header("Content-Type", "application/json");
    // Returning false stops the transfer. The assignments set a flag and return false in one go,
    // and the size is checked before appending, so bytes never grows past MaxAnswerBytes.
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        if (bytes.size() + length > MaxAnswerBytes) return !(tooLarge = true);
        if (std::chrono::steady_clock::now() > deadline) return !(tooSlow = true);
        bytes.append(data, length);
        return true;
    };
    auto result = client.send(request);
    // A stopped transfer also gives a failed result, so the flags are looked at first; otherwise
    // both cases would read as an unreachable backend.
    if (tooLarge) return Refused("the backend's answer is too large");
    if (tooSlow) return Refused("the backend did not answer in time");
    if (!result) return Refused("the backend could not be reached: " + httplib::to_string(result.error()));
    response.status = result->status;
    if (JsonNesting::Exceeds(bytes, 16)) return Refused("the backend's answer nests too deeply");
    // With exceptions turned off, bad JSON yields a discarded value instead of throwing on the
    // worker thread. The status is already stored, so a 401 with an empty body still ends the
    // session in SendWithSession.
    response.body = nlohmann::json::parse(bytes, nullptr, false);
    if (response.body.is_discarded() || !response.body.is_object()) {
        response.body = nullptr;
        response.error = "the backend answered " + std::to_string(result->status) + " with no JSON object";
        return response;
    }
    // Only 200 counts as success, not even 201 or 204. A 403 with {"error": "banned"} reads "the
    // backend answered 403: banned", and the parsed body stays available to the caller.
    if (result->status != 200) {
        auto error = response.body.find("error");
        response.error = "the backend answered " + std::to_string(result->status) +
                         (error != response.body.end() && error->is_string() ? ": " + error->get<std::string>() : "");
        return response;
    }
    response.ok = true;
    return response;
}

// With no address set, the promise comes back already completed and the request is not counted.
Promise<BackendClient::Response> BackendClient::Send(Call call) {
    Promise<Response> done;
    if (_baseUrl.empty()) {
        done.TrySetResult(Refused("no backend is set up"));
        return done;
    }
    ++_requestsSent;
    // Shared by the thread and its entry in _workers, so the flag stays valid whichever goes
    // first.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(_workersMutex);
    // Each new request clears away the threads that are done. The flag is the last thing a worker
    // sets, so join hardly waits; erase returns the next entry, so that branch does not step on.
    for (auto it = _workers.begin(); it != _workers.end();) {
        if (*it->done) {
            it->thread.join();
            it = _workers.erase(it);
        } else {
            ++it;
        }
    }
    // Captures no this: address and time-out are copied, so changing them later affects only later
    // requests.
    _workers.push_back({std::thread([done, call = std::move(call), base = _baseUrl, seconds = _timeoutSeconds,
                                     finished]() mutable {
                            done.TrySetResult(Perform(base, call, seconds));
                            *finished = true;
                        }),
                        finished});
    return done;
}

// Starting a login ends the current session at once, even if the new login then fails. Of two
// logins under way only the later is kept: with generations 5 and 6, the first answer finds 6 and
// stores nothing, though its caller still sees it succeed.
Promise<BackendClient::Response> BackendClient::LoginCall(std::string path, nlohmann::json body) {
    body["titleId"] = _titleId;
    Promise<Response> answer = Send({std::move(path), body.dump(), {}});
    Promise<Response> done;
    int generation;
    {
        std::lock_guard lock(_session->mutex);
        generation = ++_session->generation;
        _session->token.clear();
        _session->login = {};
    }
    // The session is taken on the main loop, before anyone awaiting the login resumes.
    answer.OnCompleted([answer, done, session = _session, generation]() mutable {
        Response response = answer.Result();
        if (response.ok) {
            auto& body = response.body;
            // A value of another type counts as missing, so a numeric playerId makes the login
            // incomplete.
            auto text = [&](const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : ""; };
            std::string token = body.contains("sessionToken") ? text(body["sessionToken"]) : "";
            std::string player = body.contains("playerId") ? text(body["playerId"]) : "";
            // The conditional yields a temporary copy, which the const reference keeps alive. On a
            // const object operator[] must not be asked for a missing key, hence the contains
            // checks further down.
            const nlohmann::json& entity = body.contains("entity") ? body["entity"] : nlohmann::json();
            if (token.empty() || player.empty() || !entity.is_object()) {
                response.ok = false;
                response.error = "the backend's login answer is incomplete";
            } else {
                std::lock_guard lock(session->mutex);
                if (session->generation == generation) {
                    session->token = token;
                    // Without an id of its own the entity takes the player's, and a missing type
                    // stays empty.
                    session->login = {player, entity.contains("id") ? text(entity["id"]) : player,
                                      entity.contains("type") ? text(entity["type"]) : ""};
                }
            }
            // Nobody past the client sees the token.
            response.body.erase("sessionToken");
        }
        done.TrySetResult(std::move(response));
    });
    return done;
}

Promise<BackendClient::Response> BackendClient::LoginWithCustomId(const std::string& customId, bool createAccount) {
    return LoginCall("/login/custom", {{"customId", customId}, {"createAccount", createAccount}});
}

Promise<BackendClient::Response> BackendClient::LoginWithServerAuthCode(const std::string& code, bool createAccount) {
    return LoginCall("/login/platform", {{"serverAuthCode", code}, {"createAccount", createAccount}});
}

Promise<BackendClient::Response> BackendClient::SendWithSession(std::string path, nlohmann::json body) {
    std::string token;
    int generation;
    {
        // Token and generation are read under one lock, so they are sure to belong to the same
        // session.
        std::lock_guard lock(_session->mutex);
        token = _session->token;
        generation = _session->generation;
    }
    if (token.empty()) {
        Promise<Response> refused;
        refused.TrySetResult(Refused("not logged in to the backend"));
        return refused;
    }
    Promise<Response> answer = Send({std::move(path), body.dump(), {{"Authorization", "Bearer " + token}}});
    Promise<Response> done;
    // A session the server no longer accepts is given up, so that the game
    // stops counting as logged in.
    answer.OnCompleted([answer, done, session = _session, generation]() mutable {
        Response response = answer.Result();
        if (response.status == 401) {
            std::lock_guard lock(session->mutex);
            // A 401 for an older session is passed on but changes nothing: sent at generation 3,
            // it leaves a login made since at generation 4 alone.
            if (session->generation == generation) {
                session->token.clear();
                session->login = {};
            }
        }
        done.TrySetResult(std::move(response));
    });
    return done;
}

Promise<BackendClient::Response> BackendClient::UpdateUserData(const std::map<std::string, std::string>& data) {
    // The map becomes a JSON object, so one entry gives {"data": {"level": "3"}}.
    return SendWithSession("/player/data/update", {{"data", data}});
}

Promise<BackendClient::Response> BackendClient::GetUserData(const std::string& playerId) {
    return SendWithSession("/player/data/read", {{"playerId", playerId}});
}

Promise<BackendClient::Response> BackendClient::WritePlayerEvent(const std::string& name, const nlohmann::json& body) {
    return SendWithSession("/player/event", {{"name", name}, {"body", body}});
}

Promise<BackendClient::Response> BackendClient::ExecuteFunction(const std::string& name) {
    // Without a login these fields are empty, and SendWithSession then refuses before anything is
    // sent.
    Login login = CurrentLogin();
    return SendWithSession("/function", {{"name", name}, {"entity", {{"id", login.entityId}, {"type", login.entityType}}}});
}

// Goes straight to Send with its own key, so it works before any login, and a 401 here does not
// end the session.
Promise<BackendClient::Response> BackendClient::WriteTelemetry(const std::string& telemetryKey,
                                                               const nlohmann::json& events) {
    return Send({"/telemetry", nlohmann::json{{"events", events}}.dump(), {{"X-Telemetry-Key", telemetryKey}}});
}

}  // namespace engine
