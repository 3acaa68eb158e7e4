#pragma once

#include <string>
#include <string_view>

namespace engine {

class DialogueDatabase;
class LuaEnvironment;
class QuestLog;

// The conversation system's saved-game record, one JSON text (format in the
// docs). Applying it is data only: every value is set through the Lua C API
// as a text, number or truth value and never run.
class DialogueSaveRecord {
public:
    static std::string Gather(const LuaEnvironment& lua, const QuestLog& quests);
    // Checks the whole record first: a malformed one is refused with `error`
    // and nothing changes. Otherwise the story state is reset to the
    // database and the record laid over it. Names the database lacks are
    // kept (variables, actors, quests and their fields); line statuses of
    // lines it lacks are skipped.
    static bool Apply(std::string_view record, const DialogueDatabase& database, LuaEnvironment& lua, QuestLog& quests,
                      std::string* error = nullptr);
};

}  // namespace engine
