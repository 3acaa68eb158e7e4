#pragma once

namespace engine {

class DialogueDatabase;
class LuaEnvironment;
class QuestLog;

// Puts the database's initial story state into Lua: Variable, Actor,
// Quest, and Conversation[c].Dialog[e].SimStatus = "Untouched".
class StoryStateLoader {
public:
    static void Load(const DialogueDatabase& database, LuaEnvironment& lua, QuestLog& quests);
};

}  // namespace engine
