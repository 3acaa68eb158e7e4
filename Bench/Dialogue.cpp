// Conversation-system costs: condition evaluation and the saved-game record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueSystem.h"

namespace {

using engine::DialogueValue;

// Builds the same content on each call: 500 variables, 100 quests with three entries each and one
// conversation of 200 entries. The conditions below rely on these names and values, so a change
// here can change which of them hold.
engine::DialogueDatabase LargeDatabase() {
    engine::DialogueDatabase database;
    for (int i = 0; i < 500; ++i) {
        std::string name = "Story/Flag" + std::to_string(i);
        // The remainder picks the type: Flag0 is a truth value, Flag1 the integer 1, Flag2 the
        // number 1.0 and Flag3 the text "value 3". Among the truth values, Flag0 and Flag8 are
        // true while Flag4 is false.
        switch (i % 4) {
        case 0:
            database.AddVariable(name, DialogueValue::Bool(i % 8 == 0));
            break;
        case 1:
            database.AddVariable(name, DialogueValue::Integer(i));
            break;
        case 2:
            database.AddVariable(name, DialogueValue::Float(i * 0.5));
            break;
        default:
            database.AddVariable(name, DialogueValue::Text("value " + std::to_string(i)));
        }
    }
    for (int i = 0; i < 100; ++i) {
        engine::QuestRecord quest;
        quest.Name = "quest" + std::to_string(i);
        quest.Group = i % 5 == 0 ? "Painting" : "Tasks";
        // Every third quest is active, which includes quest3 and quest6, the two that the
        // conditions ask about.
        quest.State = i % 3 == 0 ? engine::QuestState::Active : engine::QuestState::Unassigned;
        quest.Fields.Set("Display Name en", DialogueValue::Text("Quest " + std::to_string(i)));
        quest.Fields.Set("Display Name de", DialogueValue::Text("Aufgabe " + std::to_string(i)));
        quest.Fields.Set("Owner", DialogueValue::Integer(i % 7));
        quest.Fields.Set("AutoSuccess", DialogueValue::Bool(true));
        quest.Fields.Set("RefCount", DialogueValue::Text("1,4"));
        for (int entry = 1; entry <= 3; ++entry) {
            quest.Fields.Set("Success " + std::to_string(entry), DialogueValue::Text("Variable[\"Story/Flag0\"] == true"));
            quest.Entries.push_back({"Step " + std::to_string(entry), {}, engine::QuestState::Active});
        }
        database.AddQuest(std::move(quest));
    }
    engine::Conversation conversation;
    conversation.Id = 1;
    conversation.Title = "Talk";
    for (int i = 0; i < 200; ++i) {
        engine::DialogueEntry entry;
        entry.Id = i;
        entry.ConversationId = 1;
        entry.IsRoot = i == 0;
        conversation.Entries.push_back(std::move(entry));
    }
    database.AddConversation(std::move(conversation));
    return database;
}

// Swallows log entries while it lives and then puts the previous handler back. The benchmarks
// declare it before the system, so it is destroyed after it and the system's teardown is quiet
// too.
class QuietLog {
public:
    QuietLog() : _previous(engine::Log::SetHandler([](const engine::LogEntry&) {})) {}
    ~QuietLog() { engine::Log::SetHandler(_previous); }

private:
    engine::Log::Handler _previous;
};

void BM_Evaluate10000Conditions(benchmark::State& state) {
    QuietLog quiet;
    engine::DialogueSystem system;
    system.Initialize(LargeDatabase());
    // A mix of variable, quest and conversation lookups. Flag1 is 1 and Flag5 is 5, so both halves
    // of the second condition are evaluated; in the fourth, Flag3 never equals "x", so only its
    // quest half can make it hold.
    const std::vector<std::string> conditions = {
        "Variable[\"Story/Flag0\"] == true",
        "Variable[\"Story/Flag1\"] >= 1 and Variable[\"Story/Flag5\"] < 100",
        "Quest[\"quest3\"].State == \"active\"",
        "CurrentQuestState(\"quest6\") == \"active\" or Variable[\"Story/Flag3\"] == \"x\"",
        "Conversation[1].Dialog[7].SimStatus == \"WasDisplayed\"",
    };
    int held = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Five texts in turn, so each is evaluated 2000 times per iteration and compiled forms
            // can be reused.
            held += system.Lua().IsTrue(conditions[i % conditions.size()]);
        }
    }
    // Using the sum keeps the compiler from dropping the evaluations.
    benchmark::DoNotOptimize(held);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Evaluate10000Conditions)->Unit(benchmark::kMillisecond);

// Every condition a different text: compiled each time.
void BM_Evaluate10000DistinctConditions(benchmark::State& state) {
    QuietLog quiet;
    engine::DialogueSystem system;
    system.Initialize(LargeDatabase());
    std::vector<std::string> conditions;
    for (int i = 0; i < 10000; ++i) {
        // The number at the end makes each text unique, while the remainder keeps the variable an
        // existing one: 1501 gives Flag1 ~= 1501. The list is built before timing starts.
        conditions.push_back("Variable[\"Story/Flag" + std::to_string(i % 500) + "\"] ~= " + std::to_string(i));
    }
    int held = 0;
    for (auto _ : state) {
        for (auto& condition : conditions) {
            held += system.Lua().IsTrue(condition);
        }
    }
    benchmark::DoNotOptimize(held);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Evaluate10000DistinctConditions)->Unit(benchmark::kMillisecond);

void BM_GatherSaveRecord(benchmark::State& state) {
    QuietLog quiet;
    engine::DialogueSystem system;
    system.Initialize(LargeDatabase());
    // Marks 50 of the 200 entries as displayed, so the record has conversation state to carry.
    for (int i = 0; i < 50; ++i) {
        system.Lua().SetSimStatus(1, i, "WasDisplayed");
    }
    // Kept outside the loop so that the record's size can be reported next to the time.
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = system.GatherSaveData().size();
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GatherSaveRecord)->Unit(benchmark::kMillisecond);

void BM_ApplySaveRecord(benchmark::State& state) {
    QuietLog quiet;
    engine::DialogueSystem system;
    system.Initialize(LargeDatabase());
    for (int i = 0; i < 50; ++i) {
        system.Lua().SetSimStatus(1, i, "WasDisplayed");
    }
    // Taken from the same system it is applied to, so the record fits the database and each
    // iteration does the same work.
    std::string record = system.GatherSaveData();
    bool applied = false;
    for (auto _ : state) {
        applied = system.ApplySaveData(record);
    }
    // Without this check, a record that is refused early would show up as a very fast result.
    if (!applied) {
        state.SkipWithError("the record was refused");
    }
}
BENCHMARK(BM_ApplySaveRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
