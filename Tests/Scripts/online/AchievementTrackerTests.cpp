/*
 * Reports game events to the achievement tracker and checks the counted values, the log lines and
 * what the platform services received. A test signs in first, then starts the tracker, and reports
 * only after the tracker's short start-up delay has passed. One report can feed several rows of
 * the achievement table, and each row is matched to a platform id from the online settings.
 */
#include "Engine/Core/GameObject.h"
#include "Tests/Scripts/online/OnlineFixture.h"

namespace online_tests {
namespace {

class Achievements : public Online {
protected:
    void StartTracker() {
        engine::GameObject::Create("AchievementTracker")->AddComponent<AchievementTracker>();
        test.engine.Step();  // its first frame
    }
    // Returns 0 both for a row without progress and for an id that is not in the table.
    std::uint32_t Value(const std::string& id) {
        for (auto& row : AchievementTracker::Achievements()) {
            if (row.Id == id) return row.Value;
        }
        return 0;
    }
    // Submissions finish some frames after the report, so three frames run before the platform's
    // record is read.
    engine::PlatformGameServices::Achievement OnPlatform(const std::string& platformId) {
        Settle(3);
        return platform->Achievements(platform->AccountId())[platformId];
    }
};

TEST_F(Achievements, ReportsCountFromTheirFirstFrameOnAndFollowTheTable) {
    SignInOnAndroid();
    StartTracker();
    // Only 0.05 s have passed, so the first report is dropped, not queued. After another 0.1 s the
    // tracker is initialized, and the same report leaves a value of 3, not 6.
    test.engine.StepSeconds(0.05);
    testing_support::LogCapture log;
    AchievementTracker::Report("Inventory", "manure", 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "AchievementTracker not initialized"));
    EXPECT_EQ(Value("6"), 0u) << "50 ms after the first frame";
    test.engine.StepSeconds(0.1);
    ASSERT_TRUE(AchievementTracker::Initialized());

    AchievementTracker::Report("Inventory", "manure", 3);
    EXPECT_EQ(Value("6"), 3u);
    EXPECT_EQ(Value("7"), 3u);
    EXPECT_EQ(OnPlatform("ach6").steps, 3);
    EXPECT_EQ(OnPlatform("ach7").steps, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Achievement progress for eco_friendly_lvl1 with value 3 and progress 30"));

    // Values add up across reports: 1 and 1 make 2, which is enough to unlock this achievement.
    AchievementTracker::Report("Inventory", "chickenCurry", 1);
    AchievementTracker::Report("Inventory", "chickenCurry", 1);
    EXPECT_EQ(Value("10"), 2u);
    EXPECT_TRUE(OnPlatform("ach10").unlocked);

    // Row 16 matches by the item's tag rather than its key. The unknown item has no tag to match,
    // so the value is 2 and not 7.
    AchievementTracker::Report("SoldItem", "tomato", 2);  // tagged "CategoryProduce"
    AchievementTracker::Report("SoldItem", "noSuchItem", 5);
    EXPECT_EQ(Value("16"), 2u);
    EXPECT_EQ(Value("8"), 0u);

    // Compared with a count taken just before, since the earlier reports already made calls.
    int calls = platform->Calls();
    AchievementTracker::Report("WalletAdd", 0);
    EXPECT_EQ(platform->Calls(), calls + 1) << "money spent still sends an increment of 0";

    int lines = static_cast<int>(log.Entries().size());
    AchievementTracker::Report("", "manure", 1);
    EXPECT_EQ(static_cast<int>(log.Entries().size()), lines) << "an empty category logs nothing";
    EXPECT_EQ(Value("6"), 3u);
}

TEST_F(Achievements, ADeviceIdPlayerCountsButSubmitsNothing) {
    Run(OnlinePlayer::Init());
    ASSERT_TRUE(OnlinePlayer::IsLocalId());
    StartTracker();
    test.engine.StepSeconds(0.15);
    testing_support::LogCapture log;
    // The value is counted locally, yet the platform must see no call at all from a player who has
    // only a device id.
    AchievementTracker::Report("SeedPlanted", "tomatoSeed", 1);
    EXPECT_EQ(Value("1"), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Achievement progress for young_farmer_lvl1 with value 1 and progress 50"));
    EXPECT_EQ(platform->Calls(), 0);
}

TEST_F(Achievements, ARowWithoutAPlatformIdIsLoggedAndTheOthersGoOn) {
    OnlineSettings settings = OnlineSettings::Get();
    // The id is removed before the tracker starts. The report feeds rows 1 and 2: row 1 logs an
    // error, and row 2 must still be submitted.
    settings.AchievementIds.erase("1");
    OnlineSettings::Set(settings);
    SignInOnAndroid();
    StartTracker();
    test.engine.StepSeconds(0.15);
    testing_support::LogCapture log;
    AchievementTracker::Report("SeedPlanted", 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Play Store ID found for achievement 1"));
    EXPECT_EQ(OnPlatform("ach2").steps, 1);
}

}  // namespace
}  // namespace online_tests
