/*
 * Collects every credential used during a series of logins, then searches the log lines, the
 * telemetry events and the database files for each of them. Log lines are copied out before the
 * telemetry handler is installed, and the server is shut down before its files are read. Minimum
 * counts along the way keep the final search from passing on empty lists.
 */
#include <filesystem>

#include "Engine/Core/GameObject.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/online/CustomLogHandler.h"
#include "Tests/Scripts/online/OnlineFixture.h"

namespace online_tests {
namespace {

// Signs in every way, makes the backend refuse things and logs errors into
// telemetry; then no log line, telemetry event or byte of the backend's
// files holds a credential.
TEST_F(Online, NoCredentialReachesTheLogsTelemetryOrTheDatabase) {
    std::vector<std::string> secrets{TelemetryKey, platform->SigningKey()};
    std::vector<std::string> lines;
    {
        testing_support::LogCapture log;
        Run(OnlinePlayer::Init());
        // The position matters: this lands at index 2, behind the two keys, and the forged login
        // below reads secrets[2].
        secrets.push_back(SavedSettings::GetString(OnlinePlayer::AnalyticsIdKey));
        secrets.push_back(client->SessionTokenForChecks());
        Run(OnlinePlayer::UpdatePlayerSave(SaveData{"AutoSave_0.dat", "{}", "{}"}));

        SignInOnAndroid();
        secrets.push_back(client->SessionTokenForChecks());
        // The lambda captures nothing and takes its inputs as parameters, because a coroutine
        // keeps its parameters in its own frame but not the lambda object.
        std::string code = Run([](engine::PlatformGameServices& p) -> engine::Task<std::string> {
            co_return co_await p.RequestServerSideAccess(false);
        }(*platform));
        secrets.push_back(code);
        for (int attempt = 0; attempt < 2; ++attempt) {  // the second is refused: used before
            auto answer = Run([](engine::BackendClient& c, std::string code) -> engine::Task<engine::BackendClient::Response> {
                co_return co_await c.LoginWithServerAuthCode(code, true);
            }(*client, code));
            // The refusal text is logged on purpose, so that a backend answer repeating the code
            // would show up among the searched lines.
            if (!answer.ok) engine::Log::Error("Login failed: " + answer.error);
            secrets.push_back(client->SessionTokenForChecks());
        }
        auto forged = Run([](engine::BackendClient& c, std::string id) -> engine::Task<engine::BackendClient::Response> {
            // The forged id contains a real secret, so an error message that echoes the id is
            // caught too.
            co_return co_await c.LoginWithCustomId(id, false);
        }(*client, "not-an-account-" + secrets[2]));
        engine::Log::Error("Login failed: " + forged.error);
        for (auto& entry : log.Entries()) lines.push_back(entry.message + " " + entry.file);
    }
    // An empty string is found at position 0 of any text and would fail every check below. Eight
    // values were pushed, so at most two may drop out here.
    std::erase_if(secrets, [](const std::string& secret) { return secret.empty(); });
    ASSERT_GE(secrets.size(), 6u);

    CustomLogHandler::Create();
    engine::Log::Error("Could not copy the save to the backend: the backend answered 401");
    Settle(60);
    engine::GameObject::Destroy(engine::GameObject::Find(CustomLogHandler::ObjectName));
    test.engine.Step();
    auto telemetry = server->Database().TelemetryPayloads();
    // Exactly one event proves that telemetry was really written; with none, the search below
    // would have nothing to examine.
    ASSERT_EQ(telemetry.size(), 1u);

    server.reset();  // the database files as they are on disk
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& entry : std::filesystem::directory_iterator(test.data.Path())) {
        // rfind with position 0 is a prefix test, so files beside the database whose names start
        // the same way are searched as well.
        if (entry.path().filename().string().rfind("backend.db", 0) != 0) continue;
        std::string bytes, error;
        ASSERT_TRUE(engine::FileSystem::ReadAll(entry.path().string(), bytes, error));
        files.emplace_back(entry.path().filename().string(), bytes);
    }
    ASSERT_FALSE(files.empty());
    for (auto& secret : secrets) {
        for (auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << "log: " << line;
        for (auto& event : telemetry) EXPECT_EQ(event.find(secret), std::string::npos) << "telemetry: " << event;
        for (auto& [name, bytes] : files) EXPECT_EQ(bytes.find(secret), std::string::npos) << "in " << name;
    }
}

}  // namespace
}  // namespace online_tests
