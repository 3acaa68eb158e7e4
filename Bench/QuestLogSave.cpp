// The saved-game record of a very long quest log: 100,000 quests that the
// game (or a tampered save) added, applied and gathered again. Both must grow
// linearly with the number of quests.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueSystem.h"

namespace {

// Drops log entries for as long as it lives: the constructor swaps in an empty handler and keeps
// the one it replaced, and the destructor puts that one back. Declared before the dialogue system,
// it is destroyed after it, so messages from the system's teardown are dropped too.
class QuietLog {
public:
    QuietLog() : _previous(engine::Log::SetHandler([](const engine::LogEntry&) {})) {}
    ~QuietLog() { engine::Log::SetHandler(_previous); }

private:
    engine::Log::Handler _previous;
};

// The starting content is kept to one variable and one quest, whose name matches none of the
// generated "quest0", "quest1" names, so the quests in the record are all new to the database.
engine::DialogueDatabase SmallDatabase() {
    engine::DialogueDatabase database;
    database.AddVariable("DayNumber", engine::DialogueValue::Integer(0));
    engine::QuestRecord quest;
    quest.Name = "cupOfTea";
    quest.State = engine::QuestState::Active;
    quest.Entries.push_back({"Talk to Baldev", {}, engine::QuestState::Active});
    database.AddQuest(std::move(quest));
    return database;
}

std::string RecordOfQuests(int count) {
    nlohmann::json quests = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        // One quest in three is active: 0 and 3 are, while 1, 2, 4 and 5 are successes.
        quests.push_back({{"name", "quest" + std::to_string(i)},
                          {"fields", {{"State", i % 3 == 0 ? "active" : "success"}, {"Group", "Tasks"},
                                      {"Entry_Count", 1}, {"Entry 1 State", "success"}}}});
    }
    return nlohmann::json{{"format", 1}, {"quests", std::move(quests)}}.dump();
}

void BM_ApplyRecordOfQuests(benchmark::State& state) {
    QuietLog quiet;
    engine::DialogueSystem system;
    system.Initialize(SmallDatabase());
    std::string record = RecordOfQuests(static_cast<int>(state.range(0)));
    bool applied = false;
    // The system is kept between iterations, so from the second one on the record meets a system
    // it was already applied to.
    for (auto _ : state) {
        applied = system.ApplySaveData(record);
    }
    if (!applied) {
        state.SkipWithError("the record was refused");
    }
    // Counts quests rather than records, so linear growth shows as the same items per second at
    // 10,000 and at 100,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["record_bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_ApplyRecordOfQuests)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_GatherRecordOfQuests(benchmark::State& state) {
    QuietLog quiet;
    engine::DialogueSystem system;
    system.Initialize(SmallDatabase());
    // The log is filled once, ahead of the loop, so that only gathering is timed.
    if (!system.ApplySaveData(RecordOfQuests(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the record was refused");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = system.GatherSaveData().size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GatherRecordOfQuests)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
