/*
 * Runs OnlinePlayer against a backend server held by the test and checks both sides: what the
 * caller gets back and what the server's database holds. Run waits for a task and hands over its
 * result, while fire-and-forget calls such as ResetGameSlot and LogQuestStart need Settle before
 * the database is read. The client's count of requests tells an answer from the cache from one
 * that went to the server. ResetForTests followed by Init stands for a new run of the game on the
 * same device.
 */
#include <nlohmann/json.hpp>

#include "Engine/IO/Base64.h"
#include "Scripts/Utils/Utils.h"
#include "Tests/Scripts/online/OnlineFixture.h"

namespace online_tests {
namespace {

// The marker goes into the JSON text unescaped, so it has to be plain characters: "tea" gives
// {"items":["tea"]}.
SaveData Record(const std::string& name, const std::string& marker) {
    SaveData record;
    record.Name = name;
    record.InventoryJson = R"({"items":[")" + marker + R"("]})";
    record.DialogueJson = "{}";
    return record;
}

// One record goes through upload, cached read, read by a new run, reset, and a read after a reset
// made in an earlier run. Each step builds on the state the one before it left, so their order
// matters.
TEST_F(Online, TheSaveCopyRoundTripsAndTheCacheAnswersWithinTheRun) {
    Run(OnlinePlayer::Init());
    SaveData saved = Record("AutoSave_0.dat", "tea");
    Run(OnlinePlayer::UpdatePlayerSave(saved));
    // Taken after the upload, so a request made by the read below would show as a difference.
    int sent = client->RequestsSent();
    EXPECT_EQ(Run(OnlinePlayer::GetPlayerData()), std::optional<SaveData>(saved));
    EXPECT_EQ(client->RequestsSent(), sent) << "the upload itself answers";

    // A new run reads the backend.
    std::string player = OnlinePlayer::PlayFabId();
    // Drops what OnlinePlayer holds in memory but not the stored device id, so Init signs in as
    // the same player and the next read has to go to the server.
    OnlinePlayer::ResetForTests();
    Run(OnlinePlayer::Init());
    ASSERT_EQ(OnlinePlayer::PlayFabId(), player);
    EXPECT_EQ(Run(OnlinePlayer::GetPlayerData()), std::optional<SaveData>(saved));
    auto stored = server->Database().ReadData(player);
    EXPECT_EQ(stored["ActiveSlot"], "0");
    // The stored value is Base64 text around the compressed JSON, so it is undone from the outside
    // in: decode first, then decompress.
    std::string gzip;
    ASSERT_TRUE(engine::Base64::Decode(stored["AutoSave_0.dat"], gzip));
    EXPECT_EQ(Utils::Compression::Decompress(gzip), saved.ToJson());

    // The reset is not awaited, yet the very next read must already answer none without a request.
    // The database is checked only after Settle, when the write has had time to land.
    OnlinePlayer::ResetGameSlot(0);
    sent = client->RequestsSent();
    EXPECT_EQ(Run(OnlinePlayer::GetPlayerData()), std::nullopt) << "reset in this run";
    EXPECT_EQ(client->RequestsSent(), sent);
    Settle();
    EXPECT_EQ(server->Database().ReadData(player)["DayNumber"], "0");

    // A slot that was reset must read as none quietly, without the error the next test expects for
    // a save that is missing.
    testing_support::LogCapture log;
    OnlinePlayer::ResetForTests();
    Run(OnlinePlayer::Init());
    EXPECT_EQ(Run(OnlinePlayer::GetPlayerData()), std::nullopt) << "reset in an earlier run";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "missing required files"));
}

// No ResetForTests runs between the cases, so a failed read must not be cached: a remembered none
// would skip the read and leave out the log entry the next case looks for.
TEST_F(Online, ACopyThatCannotBeReadOrIsMissingEndsInNone) {
    Run(OnlinePlayer::Init());
    struct Case {
        const char* what;
        std::optional<std::string> value;
        const char* logged;
    };
    for (const Case& c : {
             // The damage moves inward from case to case: no entry, bad Base64, bad gzip, bad
             // JSON. The last one unpacks to 20 << 20 = 20,971,520 spaces from a far smaller
             // stored value.
             Case{"missing", std::nullopt, "Player data is missing required files."},
             Case{"not Base64", std::string("*not base64*"), "cannot be read"},
             Case{"not gzip", engine::Base64::Encode("plain text"), "cannot be read"},
             Case{"not a save", engine::Base64::Encode(Utils::Compression::Compress("[1,2")), "cannot be read"},
             Case{"a bomb", engine::Base64::Encode(Utils::Compression::Compress(std::string(20u << 20, ' '))),
                  "cannot be read"},
         }) {
        // The extra entry keeps the player's data from being empty in the first case, so a missing
        // save is tested and not a player without data.
        std::map<std::string, std::string> data{{"Other", "x"}};
        if (c.value) data["AutoSave_0.dat"] = *c.value;
        // The error text is not looked at here. The string behind the temporary pointer lives
        // until the end of the statement, which covers the call.
        server->Database().WriteData(OnlinePlayer::PlayFabId(), data, 100, *std::make_unique<std::string>());
        testing_support::LogCapture log;
        EXPECT_EQ(Run(OnlinePlayer::GetPlayerData()), std::nullopt) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.what;
        if (!c.value) continue;
        std::string error;
        server->Database().WriteData(OnlinePlayer::PlayFabId(), {{"AutoSave_0.dat", ""}}, 100, error);
    }
}

// The starts at 50 and 120 and the completion at 300 give 300 - 120 = 180. The quest that never
// started and the second completion find no start and report 0.
TEST_F(Online, QuestEventsCarryTheTimeSpentSinceTheirLatestStart) {
    std::int64_t playTime = 0;
    // The source reads the local variable by reference, so each assignment below moves the clock
    // for the events that follow.
    OnlinePlayer::SetPlayTimeSource([&] { return playTime; });
    Run(OnlinePlayer::Init());
    playTime = 50;
    OnlinePlayer::LogQuestStart("Teashop Job");
    playTime = 120;
    OnlinePlayer::LogQuestStart("Teashop Job");  // active again after a load: the later start counts
    playTime = 300;
    OnlinePlayer::LogQuestComplete("Teashop Job");
    OnlinePlayer::LogQuestComplete("Never Started");
    OnlinePlayer::LogQuestComplete("Teashop Job");  // its start was used up
    Settle();
    // Two starts and three completions: a completion without a start is still sent.
    ASSERT_EQ(server->Database().CountRows("events"), 5);
    auto bodies = server->Database().EventBodies(OnlinePlayer::PlayFabId());
    ASSERT_EQ(bodies.size(), 5u);
    // Fire-and-forget events each travel on their own: the order they land in is not kept.
    std::string started = "quest_started " + nlohmann::json{{"QuestName", "Teashop Job"}}.dump();
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), started), 2);
    std::vector<std::int64_t> spent;
    for (auto& body : bodies) {
        // Searching backwards from position 0 can match only at the front, so this is a prefix
        // test. "quest_complete " has 15 characters, and substr(15) leaves just the JSON.
        if (body.rfind("quest_complete ", 0) == 0) {
            spent.push_back(nlohmann::json::parse(body.substr(15))["TimeSpent"].get<std::int64_t>());
        }
    }
    std::sort(spent.begin(), spent.end());
    EXPECT_EQ(spent, (std::vector<std::int64_t>{0, 0, 180}));
}

TEST_F(Online, LoggedOutNothingReachesTheServer) {
    server->Stop();
    Run(OnlinePlayer::Init());  // the device-id login fails
    ASSERT_FALSE(OnlinePlayer::IsLoggedIn());
    StartServer();
    // Counted with the server running again but no login made. None of the calls below may add to
    // it, whether they are awaited or not.
    int sent = client->RequestsSent();
    Run(OnlinePlayer::UpdatePlayerSave(Record("AutoSave_0.dat", "x")));
    OnlinePlayer::ResetGameSlot(1);
    OnlinePlayer::LogQuestStart("Q");
    OnlinePlayer::LogQuestComplete("Q");
    EXPECT_EQ(Run(OnlinePlayer::GetPlayerData()), std::nullopt);
    EXPECT_EQ(Run(OnlinePlayer::GetExtrasLink()), std::nullopt);
    Settle();
    EXPECT_EQ(client->RequestsSent(), sent);
    EXPECT_EQ(server->Database().CountRows("events") + server->Database().CountRows("data"), 0);
}

// The backend stops in the middle of play and comes back: every call
// completes meanwhile, and afterwards the session goes on.
TEST_F(Online, AServerKilledInPlayFailsNoCallerAndServesAgainOnRestart) {
    Run(OnlinePlayer::Init());
    // Kept so that the restarted server listens where the client already sends its requests.
    int port = server->Port();
    SaveData saved = Record("AutoSave_0.dat", "before");
    Run(OnlinePlayer::UpdatePlayerSave(saved));
    server.reset();

    testing_support::LogCapture log;
    OnlinePlayer::ResetForTests();  // a fresh run against the dead server: no cache
    engine::Application::SetPlatform(engine::Platform::LinuxPlayer);
    Run(OnlinePlayer::Init());
    EXPECT_FALSE(OnlinePlayer::IsLoggedIn());
    EXPECT_EQ(Run(OnlinePlayer::GetPlayerData()), std::nullopt);

    StartServer(port);
    Run(OnlinePlayer::Init());
    ASSERT_TRUE(OnlinePlayer::IsLoggedIn());
    // This time the server goes away after a login, so the calls below start with a valid session
    // and fail only on the network.
    server.reset();
    Run(OnlinePlayer::UpdatePlayerSave(Record("AutoSave_0.dat", "during")));
    OnlinePlayer::LogQuestStart("Q");
    OnlinePlayer::ResetGameSlot(2);
    EXPECT_EQ(Run(OnlinePlayer::GetExtrasLink()), std::nullopt);
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to get extras link: the backend could not be reached"));
    EXPECT_TRUE(OnlinePlayer::IsLoggedIn()) << "an unreachable server is no refused session";

    StartServer(port);
    // No Init runs between the restart and these calls: the login made before the stop has to be
    // accepted as it is.
    OnlinePlayer::LogQuestStart("Q");
    auto links = Run(OnlinePlayer::GetExtrasLink());
    ASSERT_TRUE(links.has_value()) << "the session lives on in the backend's database";
    EXPECT_EQ((*links)["soundtrack"], "https://example.org/soundtrack");
}

}  // namespace
}  // namespace online_tests
