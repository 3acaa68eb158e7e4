/*
 * Checks which identity OnlinePlayer::Init ends with: a platform account, the device id, or none.
 * The tests set the platform, the platform service's answer and the state of the backend, run
 * Init, and then read the flags, the player id and the stored settings. Init is often repeated
 * within one test without a reset, so it must replace the earlier outcome by itself. Settings
 * outlive an Init, which is why a test that wants a new device deletes them first.
 */
#include <regex>

#include "Tests/Scripts/online/OnlineFixture.h"

namespace online_tests {
namespace {

using engine::Platform;
using Status = engine::PlatformGameServices::SignInStatus;

// Only a successful Android sign-in uses the platform account. The other rows, a cancelled Android
// sign-in included, still log in, but with the device id and with cloud saves disabled.
TEST_F(Online, SignInPathsByPlatformAndAnswer) {
    struct Case {
        const char* what;
        Platform platform;
        Status status;
        bool loggedIn;
        bool localId;
        bool cloudSaveDisabled;
    };
    for (const Case& c : {
             Case{"desktop", Platform::LinuxPlayer, Status::Success, true, true, true},
             Case{"Android, all good", Platform::Android, Status::Success, true, false, false},
             Case{"Android, sign-in cancelled", Platform::Android, Status::Canceled, true, true, true},
             Case{"Apple", Platform::IPhonePlayer, Status::Success, true, true, true},
             Case{"Xbox", Platform::XboxSeries, Status::Success, true, true, true},
         }) {
        // Without this a row would start with the ids and the cloud save flag stored by the row
        // before it.
        SavedSettings::DeleteAll();
        engine::Application::SetPlatform(c.platform);
        platform->SetSignInResult(c.status);
        Run(OnlinePlayer::Init());
        EXPECT_EQ(OnlinePlayer::IsLoggedIn(), c.loggedIn) << c.what;
        EXPECT_EQ(OnlinePlayer::IsLocalId(), c.localId) << c.what;
        EXPECT_EQ(SavedSettings::GetBool(OnlinePlayer::CloudSaveDisabledKey), c.cloudSaveDisabled) << c.what;
        EXPECT_FALSE(OnlinePlayer::PlayFabId().empty()) << c.what;
        // The client's own login and OnlinePlayer must name the same player, since requests go out
        // under the client's login.
        EXPECT_EQ(client->CurrentLogin().playerId, OnlinePlayer::PlayFabId()) << c.what;
        // The stored backend id and the platform's display name are checked just for the platform
        // account.
        if (!c.localId) {
            EXPECT_EQ(SavedSettings::GetString(OnlinePlayer::PlayFabIdKey), OnlinePlayer::PlayFabId());
            EXPECT_EQ(OnlinePlayer::GetPlayerId(), "Mira") << "the platform's name once signed in there";
        }
    }
    EXPECT_EQ(OnlinePlayer::GetPlayerId(), "Not signed in to game services") << "a device-id player's name";

    // The Switch signs in without the backend.
    client->Logout();
    // Taken after the logout, so neither the logins of the loop nor the logout can hide a request
    // made by the next Init.
    int sent = client->RequestsSent();
    engine::Application::SetPlatform(Platform::Switch);
    Run(OnlinePlayer::Init());
    // Initiated and IsLoggedIn are separate answers: here start-up has finished well although
    // there is no backend session.
    EXPECT_EQ(OnlinePlayer::Initiated(), std::optional<bool>(true));
    EXPECT_FALSE(OnlinePlayer::IsLoggedIn());
    EXPECT_FALSE(OnlinePlayer::IsLocalId());
    EXPECT_EQ(client->RequestsSent(), sent);
}

TEST_F(Online, TheDeviceIdIsMadeOnceFromTheSecureSourceAndKeepsItsPlayer) {
    Run(OnlinePlayer::Init());
    std::string id = SavedSettings::GetString(OnlinePlayer::AnalyticsIdKey);
    // The pattern is that of a random (version 4) UUID: the third group starts with the version
    // digit 4, the fourth with 8, 9, a or b for the variant.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    std::string player = OnlinePlayer::PlayFabId();
    // The seedable game generator plays no part: the same seed gives another id.
    SavedSettings::DeleteAll();
    // With the settings gone the device counts as new, so this Init makes another id and with it
    // another player.
    Run(OnlinePlayer::Init());
    std::string second = SavedSettings::GetString(OnlinePlayer::AnalyticsIdKey);
    EXPECT_NE(second, id);
    Run(OnlinePlayer::Init());
    EXPECT_EQ(SavedSettings::GetString(OnlinePlayer::AnalyticsIdKey), second) << "made once, then reused";
    // Three logins but two players: the third login reused the second id.
    EXPECT_EQ(server->Database().CountRows("players"), 2);
    EXPECT_NE(OnlinePlayer::PlayFabId(), player);
}

// The stored backend id belongs to the platform account it came with: with
// the backend down, only that account gets it back.
TEST_F(Online, WithTheBackendDownOnlyTheSamePlatformAccountGetsItsStoredId) {
    // The account signed in at the start is the first one. The second is only added here and takes
    // over further down.
    engine::Application::SetPlatform(Platform::Android);
    platform->AddAccount({"second-account", "Tobi", ""});
    server->Stop();
    Run(OnlinePlayer::Init());
    EXPECT_EQ(OnlinePlayer::Initiated(), std::optional<bool>(true)) << "a device that never stored an id";
    EXPECT_FALSE(OnlinePlayer::IsLoggedIn());
    EXPECT_FALSE(OnlinePlayer::IsLocalId());
    EXPECT_EQ(OnlinePlayer::PlayFabId(), "");

    StartServer();
    std::string error;
    // The restarted server may have another address, so the client is pointed at it before the
    // login that stores the id.
    ASSERT_TRUE(client->SetBaseUrl(server->Url(), error));
    Run(OnlinePlayer::Init());
    std::string mira = OnlinePlayer::PlayFabId();
    ASSERT_FALSE(mira.empty());
    server->Stop();

    // The backend is down again, so the id can come only from the settings written by the login
    // above.
    Run(OnlinePlayer::Init());
    EXPECT_EQ(OnlinePlayer::PlayFabId(), mira) << "the same account, offline";
    ASSERT_TRUE(platform->SetSignedInAccount("second-account"));
    // The first account's id is still both in memory and in the settings. Init has to notice the
    // change of account and end with an empty id instead of either.
    Run(OnlinePlayer::Init());
    EXPECT_EQ(OnlinePlayer::PlayFabId(), "") << "another account never gets the first one's files";
    EXPECT_FALSE(OnlinePlayer::IsLocalId());
}

// Two waits are measured one after the other: first a platform that never answers, with a working
// backend behind it, then a backend that never answers.
TEST_F(Online, APlatformOrBackendThatNeverAnswersIsGivenUpAfterTheTimeOut) {
    engine::Application::SetPlatform(Platform::Android);
    platform->SetSignInResult(Status::Silent);
    // Changes one field on a copy of the current settings, so the others keep their values.
    OnlineSettings settings = OnlineSettings::Get();
    settings.RequestTimeoutSeconds = 10;
    OnlineSettings::Set(settings);
    UseRealTime();
    double start = engine::Time::RealtimeSinceStartup();
    Run(OnlinePlayer::Init(), 2000);
    double waited = engine::Time::RealtimeSinceStartup() - start;
    // The lower bound shows that the full 10 seconds were granted to the platform. The upper one
    // leaves under a second for the login after it, so a second full wait would fail here.
    EXPECT_GE(waited, 10) << "the platform's wait";
    EXPECT_LT(waited, 11) << "then at once the device-id login";
    EXPECT_TRUE(OnlinePlayer::IsLocalId()) << "then the device-id login";
    EXPECT_TRUE(OnlinePlayer::IsLoggedIn());

    // Takes the place of the real backend and gives no answer, so only a time-out can end the
    // login.
    SilentServer silent;
    std::string error;
    ASSERT_TRUE(client->SetBaseUrl(silent.Url(), error));
    client->SetTimeoutSeconds(1);  // the client's own bound, in real time, lets the test end soon
    engine::Application::SetPlatform(Platform::LinuxPlayer);
    start = engine::Time::RealtimeSinceStartup();
    Run(OnlinePlayer::Init());
    EXPECT_LE(engine::Time::RealtimeSinceStartup() - start, 10.5);
    // False, not empty: start-up is over and has failed. The device-id path was still the one
    // chosen, so IsLocalId stays true without a login.
    EXPECT_EQ(OnlinePlayer::Initiated(), std::optional<bool>(false));
    EXPECT_FALSE(OnlinePlayer::IsLoggedIn());
    EXPECT_TRUE(OnlinePlayer::IsLocalId());
}

TEST_F(Online, TheAvatarComesFromTheLocalServiceAndOnlyForASignedInPlayer) {
    // One flag serves both calls that must stay silent. It is read only after the final Settle, so
    // a late callback from the first call, made before any Init, would be caught too.
    bool called = false;
    OnlinePlayer::GetPlayerImage([&](std::string) { called = true; });
    engine::Application::SetPlatform(Platform::Android);
    Run(OnlinePlayer::Init());
    auto image = Run(OnlinePlayer::GetPlayerImage());
    ASSERT_TRUE(image.has_value());
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(image->substr(1, 3), "PNG");
    platform->AddAccount({"no-picture", "Ana", ""});
    platform->SetSignedInAccount("no-picture");
    // Needed after the switch of account, so that the player in force is the one without a
    // picture.
    Run(OnlinePlayer::Init());
    OnlinePlayer::GetPlayerImage([&](std::string) { called = true; });
    Settle();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace online_tests
