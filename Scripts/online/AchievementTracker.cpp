/*
 * Counts gameplay reports against a table of goals held in memory and passes the progress on to
 * the phone platform. Report walks the table from Achievements, adds to the rows that match and
 * hands each one to Submit, which looks up the store id and sends an unlock or an increment. Until
 * Start's delayed task sets the shared _initialized flag, reports are logged and dropped, not kept
 * for later.
 */
#include "Scripts/online/AchievementTracker.h"

#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Online/PlatformGameServices.h"
#include "Scripts/inventory/GameCatalog.h"
#include "Scripts/online/OnlinePlayer.h"
#include "Scripts/online/OnlineSettings.h"

using engine::Log;

TEATIME_COMPONENT(AchievementTracker);

namespace {
// Columns follow Achievement's field order. An empty Item or ItemTag means no filter, and Id is
// the key into OnlineSettings' AchievementIds, so a new row needs an entry there too.
std::vector<AchievementTracker::Achievement> Table() {
    return {
        {"1", "young_farmer_lvl1", "SeedPlanted", "", "", 0, 2},
        {"2", "young_farmer_lvl2", "SeedPlanted", "", "", 0, 10},
        {"3", "my_first_job_lvl1", "Quest", "Teashop Job", "", 0, 1},
        {"4", "my_first_job_lvl2", "ServedItem", "", "", 0, 5},
        {"5", "making_a_living", "WalletAdd", "", "", 0, 200},
        {"6", "eco_friendly_lvl1", "Inventory", "manure", "", 0, 10},
        {"7", "eco_friendly_lvl2", "Inventory", "manure", "", 0, 20},
        {"8", "apprentice_lvl1", "SoldItem", "", "Herb", 0, 5},
        {"9", "apprentice_lvl2", "Inventory", "", "CraftingShop", 0, 2},
        {"10", "family_recipe", "Inventory", "chickenCurry", "", 0, 1},
        {"11", "chefs_kiss", "Inventory", "recipeItem", "", 0, 8},
        {"12", "goodness_in_a_jar", "Inventory", "mangoPickle", "", 0, 1},
        {"13", "solo_show", "Inventory", "framedPainting", "", 0, 5},
        {"14", "budding_artist_lvl1", "Inventory", "framedPainting", "", 0, 1},
        {"15", "muddy_hands", "Inventory", "", "PotteryShop", 0, 10},
        {"16", "in_business", "SoldItem", "", "CategoryProduce", 0, 20},
    };
}
}  // namespace

void AchievementTracker::Reflect(engine::TypeBuilder&) {}

std::vector<AchievementTracker::Achievement>& AchievementTracker::Achievements() {
    // Built on the first call and then shared. Report changes the Value fields in place, so counts
    // last until ResetForTests rebuilds the table or the process ends.
    static std::vector<Achievement> achievements = Table();
    return achievements;
}

void AchievementTracker::ResetForTests() {
    _initialized = false;
    Achievements() = Table();
}

void AchievementTracker::Start() { StartTask(BecomeReady()); }

engine::Task<> AchievementTracker::BecomeReady() {
    co_await engine::DelayRealtime{StartDelayMs};
    _initialized = true;
}

void AchievementTracker::Report(const std::string& category, const std::string& item, std::uint32_t quantity) {
    if (!_initialized) {
        Log::Info("AchievementTracker not initialized");
        return;
    }
    if (category.empty()) return;
    try {
        engine::ItemCatalog::Pointer catalog;
        // One report can count for several rows: 3 of item manure in category Inventory adds 3 to
        // both row 6 and row 7.
        for (auto& achievement : Achievements()) {
            if (achievement.Category != category) continue;
            if (!achievement.Item.empty() && achievement.Item != item) continue;
            if (!achievement.ItemTag.empty()) {
                // Loaded only when a row with a tag gets this far, then reused for later rows of
                // the same report. Without a catalog, tagged rows are skipped.
                if (!catalog) catalog = GameCatalog::Load();
                const auto* definition = catalog ? catalog->FindDefinition(item) : nullptr;
                const auto* tag = catalog ? catalog->FindTag(achievement.ItemTag) : nullptr;
                if (!definition || !tag || !definition->HasTag(*tag)) continue;
            }
            achievement.Value += quantity;
            Submit(achievement, quantity);
            // Whole percent, not capped: 1 seed toward a goal of 2 gives 50, 3 seeds give 150. The
            // 64-bit product keeps Value times 100 from overflowing.
            std::uint32_t progress =
                achievement.UnlockValue == 0
                    ? 0
                    : static_cast<std::uint32_t>(std::uint64_t(achievement.Value) * 100 / achievement.UnlockValue);
            Log::Info("Achievement progress for " + achievement.Name + " with value " + std::to_string(achievement.Value) +
                      " and progress " + std::to_string(progress));
        }
    } catch (const std::exception& failure) {
        Log::Error("Could not report achievement for category " + category + " item " + item + " quantity " +
                   std::to_string(quantity) + ": " + failure.what());
    }
}

void AchievementTracker::Submit(const Achievement& achievement, std::uint32_t quantity) {
    if (OnlinePlayer::IsLocalId()) return;
    const auto& ids = OnlineSettings::Get().AchievementIds;
    auto found = ids.find(achievement.Id);
    if (found == ids.end() || found->second.empty()) {
        Log::Error("No Play Store ID found for achievement " + achievement.Id);
        return;
    }
    engine::PlatformGameServices* platform = engine::PlatformGameServices::Current();
    if (!platform) {
        Log::Error("Could not submit achievement " + achievement.Id + ": the game services are not available");
        return;
    }
    // Copied because the callback may run after this call has returned.
    std::string id = achievement.Id;
    auto onDone = [id](bool ok) {
        if (!ok) Log::Error("Could not submit achievement " + id + ": the game services refused it");
    };
    // A goal of 1 is a plain unlock sent without the quantity; other goals send this report's
    // quantity, not the total.
    if (achievement.UnlockValue == 1) {
        platform->UnlockAchievement(found->second, onDone);
    } else {
        platform->IncrementAchievement(found->second, static_cast<int>(quantity), onDone);
    }
}
