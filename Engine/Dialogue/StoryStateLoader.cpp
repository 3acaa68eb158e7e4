/*
 * Clears the Lua story records and refills them from the database: variables, actor fields, a
 * starting status for each dialogue entry, and last the quests.
 */
#include "Engine/Dialogue/StoryStateLoader.h"

#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Dialogue/QuestLog.h"

namespace engine {

void StoryStateLoader::Load(const DialogueDatabase& database, LuaEnvironment& lua, QuestLog& quests) {
    lua.ClearRecords();
    for (auto& [name, value] : database.Variables()) {
        lua.SetVariable(name, value);
    }
    for (const DialogueActor& actor : database.Actors()) {
        lua.SetField("Actor", actor.Name, "Name", DialogueValue::Text(actor.Name));
        lua.SetField("Actor", actor.Name, "Id", DialogueValue::Integer(actor.Id));
        // These come after Name and Id, so a database field with either name is written over them.
        for (auto& [field, value] : actor.Fields.All()) {
            lua.SetField("Actor", actor.Name, field, value);
        }
    }
    for (const Conversation& conversation : database.Conversations()) {
        for (const DialogueEntry& entry : conversation.Entries) {
            lua.SetSimStatus(conversation.Id, entry.Id, "Untouched");
        }
    }
    quests.Load(database);
}

}  // namespace engine
