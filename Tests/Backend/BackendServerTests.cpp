/*
 * Checks the backend's logins, player data, functions and telemetry over real HTTP, and its
 * database against a killed writer. Each Backend test gets its own server on a new database file,
 * and time is a number that the test moves by hand. The statuses tell refusals apart: 401 for no
 * valid credential, 403 for a valid one used in the wrong place, 400 for a malformed body, 413 for
 * one past a limit and 429 for too many calls.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Backend/BackendServer.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/Online/ServerAuthCode.h"
#include "Tests/Support/TestEngine.h"

namespace {

using nlohmann::json;

constexpr const char* Title = "T1";
constexpr const char* TelemetryKey = "Key0123456789abcdefghij";
constexpr const char* PlatformKey = "platform-signing-key-for-tests-0123456789";
const std::string DeviceId = "2f1c9a4e-7b3d-4c8e-9f10-aa55bb66cc77";

class Backend : public testing::Test {
protected:
    void SetUp() override {
        backend::BackendConfig config;
        config.titleId = Title;
        config.telemetryKey = TelemetryKey;
        config.platformKey = PlatformKey;
        config.extrasLinks = {{"wallpapers", "https://example.org/w"}};
        config.maxValueBytes = 1024;
        config.maxKeysPerWrite = 4;
        // The server answers outside the test's thread while the test moves the time, so now is
        // atomic.
        config.clock = [this] { return now.load(); };
        server = std::make_unique<backend::BackendServer>(config);
        std::string error;
        ASSERT_TRUE(server->Start(folder.File("backend.db"), 0, error)) << error;
        client = std::make_unique<httplib::Client>(server->Url());
    }

    httplib::Result Post(const std::string& path, const std::string& body, const std::string& token = "",
                         httplib::Headers headers = {}) {
        // An empty token sends no Authorization header at all, which is how the tests make a call
        // without a login.
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client->Post(path, headers, body, "application/json");
    }
    // {playerId, token} of a custom-id login.
    std::pair<std::string, std::string> Login(const std::string& id = DeviceId) {
        auto result = Post("/login/custom", json{{"customId", id}, {"createAccount", true}, {"titleId", Title}}.dump());
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
        auto body = json::parse(result->body);
        return {body["playerId"], body["sessionToken"]};
    }

    // Destruction runs from the bottom up: client, server, then the time and the folder. Keep this
    // order, as the server's clock reads now through this fixture.
    testing_support::TempFolder folder;
    std::atomic<std::int64_t> now{1'000'000};
    std::unique_ptr<backend::BackendServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(Backend, PlayerCallsNeedALiveTokenOfThatPlayer) {
    auto [player, token] = Login();
    auto [other, otherToken] = Login("another-device-id-0000-1111");
    // This second login must leave the first token alive, since the read below still uses it.
    EXPECT_EQ(Login().first, player) << "the same id logs in to the same player";
    EXPECT_NE(token, otherToken);
    std::string read = json{{"playerId", player}}.dump();
    EXPECT_EQ(Post("/player/data/read", read, token)->status, 200);

    struct Case {
        const char* what;
        std::string token;
        int status;
    };
    for (const Case& c : {Case{"missing", "", 401}, Case{"forged", std::string(64, 'a'), 401},
                          Case{"another player's", otherToken, 403}}) {
        EXPECT_EQ(Post("/player/data/read", read, c.token)->status, c.status) << c.what;
    }
    EXPECT_EQ(Post("/player/data/update", R"({"data":{"k":"v"}})")->status, 401);
    EXPECT_EQ(Post("/function", R"({"name":"GetExtrasLink"})", "")->status, 401);
    auto links = Post("/function", R"({"name":"GetExtrasLink"})", token);
    ASSERT_EQ(links->status, 200);
    // The result member is itself JSON text inside a string, hence the two parses.
    EXPECT_EQ(json::parse(json::parse(links->body)["result"].get<std::string>())["wallpapers"], "https://example.org/w");

    // Moves the clock by 86,401 seconds, from 1,000,000 to 1,086,401: one second more than a day
    // after the login.
    now += 24 * 3600 + 1;
    EXPECT_EQ(Post("/player/data/read", read, token)->status, 401) << "expired";
}

TEST_F(Backend, PlatformCodesAreSignedShortLivedAndGoodOnce) {
    std::string code = engine::ServerAuthCode::Issue(PlatformKey, "acc-1", now);
    auto login = [&](const std::string& c, const char* title = Title) {
        return Post("/login/platform", json{{"serverAuthCode", c}, {"createAccount", true}, {"titleId", title}}.dump())->status;
    };
    // This must come first: the refusal for a wrong title must not use up the code, or the next
    // login would fail.
    EXPECT_EQ(login(code, "other-title"), 403);
    EXPECT_EQ(login(code), 200);
    EXPECT_EQ(login(code), 401) << "used twice";
    EXPECT_EQ(login(engine::ServerAuthCode::Issue("another key", "acc-1", now)), 401) << "forged";
    std::string tampered = engine::ServerAuthCode::Issue(PlatformKey, "acc-1", now);
    tampered.replace(0, 5, "acc-2");
    EXPECT_EQ(login(tampered), 401) << "another account's name on a signed code";
    std::string old = engine::ServerAuthCode::Issue(PlatformKey, "acc-1", now - engine::ServerAuthCode::LifetimeSeconds - 1);
    EXPECT_EQ(login(old), 401) << "expired";
}

TEST_F(Backend, BodiesAreStrictAndBounded) {
    auto [player, token] = Login();
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // SetUp allows 1024 bytes a value and four keys a write, so 1025 bytes and five keys are each
    // one too many. The token is good in every row, which leaves the body as the only reason to
    // refuse.
    for (const Case& c : {
             Case{"not JSON", "{\"data\":", 400},
             Case{"a list", "[]", 400},
             Case{"an unknown member", R"({"data":{},"extra":1})", 400},
             Case{"a value that is no text", R"({"data":{"k":5}})", 400},
             Case{"a key that is not plain", R"({"data":{"../k":"v"}})", 400},
             Case{"a value past the limit", json{{"data", {{"k", std::string(1025, 'x')}}}}.dump(), 413},
             Case{"too many keys", R"({"data":{"a":"1","b":"2","c":"3","d":"4","e":"5"}})", 413},
             Case{"deep nesting", "{\"data\":" + std::string(50, '[') + std::string(50, ']') + "}", 400},
         }) {
        auto result = Post("/player/data/update", c.body, token);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
    }
    EXPECT_EQ(server->Database().CountRows("data"), 0) << "nothing refused was stored";

    // Values are bound, never spliced: a quote is just a character.
    std::string sly = "x'); DROP TABLE data; --";
    ASSERT_EQ(Post("/player/data/update", json{{"data", {{"Name", sly}}}}.dump(), token)->status, 200);
    auto read = Post("/player/data/read", json{{"playerId", player}}.dump(), token);
    EXPECT_EQ(json::parse(read->body)["data"]["Name"], sly);
    // These 2,097,152 spaces are no JSON either, but expecting 413 rather than 400 means that size
    // is judged before the content.
    EXPECT_EQ(Post("/login/custom", std::string(2u << 20, ' '))->status, 413) << "the body limit";
}

TEST_F(Backend, TelemetryNeedsOnlyItsKeyAndIsRateLimited) {
    std::string events = json{{"events", {{{"namespace", "custom"}, {"name", "log_event"},
                                           {"payload", {{"message", "m"}, {"player", nullptr}}}}}}}.dump();
    EXPECT_EQ(Post("/telemetry", events, "", {{"X-Telemetry-Key", "wrong"}})->status, 401);
    int accepted = 0, dropped = 0;
    // The limit must be at most 20 for the count below to match it. The call with the wrong key
    // must not have used up a place in the window.
    for (int i = 0; i < 20; ++i) {
        int status = Post("/telemetry", events, "", {{"X-Telemetry-Key", TelemetryKey}})->status;
        accepted += status == 200;
        dropped += status == 429;
    }
    EXPECT_EQ(accepted, server->Config().telemetryPerWindow);
    EXPECT_EQ(dropped, 20 - accepted);
    EXPECT_EQ(server->Database().CountRows("telemetry"), accepted);
    auto [player, token] = Login();
    EXPECT_EQ(Post("/player/data/read", json{{"playerId", player}}.dump(), TelemetryKey)->status, 401)
        << "the telemetry key is no session token";
}

// A backend killed in the middle of writes keeps, for every key, a whole
// value: the old or one of the new ones.
TEST(BackendDatabase, AKilledWriterLeavesTheOldOrTheNewValue) {
    testing_support::TempFolder folder;
    std::string path = folder.File("backend.db");
    std::string old(4000, 'o');
    {
        // The block ends this database object before the first fork, so the child inherits no open
        // one.
        backend::BackendDatabase database;
        std::string error;
        ASSERT_TRUE(database.Open(path, error)) << error;
        ASSERT_TRUE(database.WriteData("p", {{"a", old}, {"b", old}}, 10, error));
    }
    for (int round = 0; round < 3; ++round) {
        pid_t child = fork();
        // A failed fork returns -1, and kill(-1, SIGKILL) below would then hit every process this
        // user may signal, so the test must stop here.
        ASSERT_GE(child, 0);
        if (child == 0) {
            backend::BackendDatabase database;
            std::string error;
            if (!database.Open(path, error)) _exit(3);
            for (int i = 0;; ++i) {
                // Length and letter change with each write: i = 30 gives 4030 times 'e'. Both keys
                // get the same value, so a half-done write shows as a difference.
                std::string value(4000 + i % 97, static_cast<char>('a' + i % 26));
                database.WriteData("p", {{"a", value}, {"b", value}}, 10, error);
            }
        }
        // Waits 150, 190 and 230 ms, so the kills fall at different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 40 * round));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone, with its hold on the file, before the parent opens it.
        waitpid(child, &status, 0);
        backend::BackendDatabase database;
        std::string error;
        ASSERT_TRUE(database.Open(path, error)) << error;
        auto values = database.ReadData("p");
        ASSERT_EQ(values.size(), 2u);
        EXPECT_EQ(values["a"], values["b"]) << "both keys were written in one transaction";
        const std::string& a = values["a"];
        ASSERT_GE(a.size(), 4000u);
        // All letters must equal the first one; the length check above makes sure that a[0]
        // exists.
        EXPECT_EQ(a.find_first_not_of(a[0]), std::string::npos) << "a whole value";
    }
}

}  // namespace
