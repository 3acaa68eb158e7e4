// Feeds outside data to the conversation system: a database, a saved-game
// record, a sequence and a text table, all from the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Dialogue/DialogueParticipant.h"
#include "Engine/Dialogue/DialogueSystem.h"
#include "Engine/Dialogue/SequenceParser.h"
#include "Engine/Dialogue/TextTable.h"

namespace {

// Both sides of each test conversation. It ignores messages, and the actor and conversant may be
// two of these or the same one twice.
class Dummy : public engine::DialogueParticipant {
public:
    std::string ObjectName() const override { return "Dummy"; }
    void ReceiveConversationMessage(std::string_view, const engine::DialogueMessage&) override {}
    // Even-length names succeed and odd ones fail, so the input reaches both outcomes: "Open"
    // gives true, "Close" gives false.
    bool InvokeMethod(std::string_view method, const std::string*) override { return method.size() % 2 == 0; }
};

const char* const baseDatabase = R"({
  "version": "1",
  "actors": [{"id": 1, "name": "Rez", "isPlayer": true}, {"id": 2, "name": "Baldev"}],
  "variables": {"DayNumber": 0, "Met": false, "Ratio": 0.5, "Name": "x"},
  "conversations": [{"id": 1, "title": "T", "actor": 1, "conversant": 2, "entries": [
    {"id": 0, "root": true, "links": [1]},
    {"id": 1, "speaker": 2, "listener": 1, "fields": {"Dialogue Text": "Hi"}, "links": [2]},
    {"id": 2, "speaker": 1, "listener": 2, "fields": {"Dialogue Text": "Bye"}}]}],
  "quests": [{"name": "q", "state": "active", "entries": [{"text": "a"}]}]
})";

// Built on the first call and kept for the whole run, so the state one input leaves behind is what
// the next one starts from.
engine::DialogueSystem& Persistent() {
    static engine::DialogueSystem* system = [] {
        engine::Log::SetHandler([](const engine::LogEntry&) {});
        auto* made = new engine::DialogueSystem();
        // The parse result is dereferenced at once, so any edit to baseDatabase must keep it
        // acceptable to Parse.
        made->Initialize(*engine::DialogueDatabase::Parse(baseDatabase));
        made->Lua().SetInstructionBudget(100'000);
        return made;
    }();
    return *system;
}

// Works on a system of its own, so a database from the input never replaces the one that
// Persistent() holds.
void TryDatabase(std::string_view text) {
    auto database = engine::DialogueDatabase::Parse(text);
    if (!database) {
        return;
    }
    engine::DialogueSystem system;
    system.Lua().SetInstructionBudget(100'000);
    system.Initialize(std::move(*database));
    auto actor = std::make_shared<Dummy>();
    auto conversant = std::make_shared<Dummy>();
    int conversations = 0;
    for (const auto& conversation : system.Database().Conversations()) {
        // The count goes up before Start is tried, so conversations that refuse to start also use
        // up the four attempts.
        if (++conversations > 4) {
            break;
        }
        if (!system.Conversations().Start(conversation.Title, actor, conversant)) {
            continue;
        }
        // Links in the input may form a loop, so a conversation that never ends by itself is left
        // after 32 steps.
        for (int step = 0; step < 32 && system.Conversations().IsActive(); ++step) {
            if (system.Conversations().IsResponseMenuOpen()) {
                // Picks 0, 1, 2, 0 and so on without asking how many responses there are, so a
                // menu with one response can be given index 1 or 2.
                system.Conversations().SelectResponse(static_cast<size_t>(step) % 3);
            } else {
                system.Conversations().Continue();
            }
            system.Update(0.1f);
        }
        system.Conversations().Stop();
    }
    std::string record = system.GatherSaveData();
    // A record the system has just written must be accepted by that same system; the abort makes a
    // refusal show up as a crash.
    if (!system.ApplySaveData(record)) {
        std::abort();
    }
}

void TrySaveRecord(std::string_view text) {
    engine::DialogueSystem& system = Persistent();
    if (!system.ApplySaveData(text)) {
        return;
    }
    // Whatever was accepted must survive its own round trip unchanged.
    std::string first = system.GatherSaveData();
    // The order matters: the record is applied first, and only then is the state gathered again
    // and compared with it.
    if (!system.ApplySaveData(first) || system.GatherSaveData() != first) {
        std::abort();
    }
}

void TrySequence(std::string_view text) {
    engine::DialogueSystem& system = Persistent();
    engine::SequenceParser::Parse(text);
    auto speaker = std::make_shared<Dummy>();
    system.GetSequencer().Play(text, speaker, speaker);
    // substr cuts the length to what is there, so text shorter than 16 bytes, even empty text, is
    // sent whole.
    system.GetSequencer().SendSequencerMessage(std::string(text.substr(0, 16)));
    for (int frame = 0; frame < 4; ++frame) {
        system.Update(0.5f);
    }
    // The system outlives this input, so a sequence still waiting after the two simulated seconds
    // would otherwise run on into the next one.
    system.GetSequencer().StopAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TryDatabase(text);
    TrySaveRecord(text);
    TrySequence(text);
    engine::TextTable::Parse(text);
    return 0;
}
