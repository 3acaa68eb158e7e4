/*
 * Turns JSON text into the tables of actors, variables, conversations, quests and texts, and
 * answers lookups on them. Parse() walks the document with a Reader, which checks types and ranges
 * and notes the first error with its path, while Parse() itself checks that ids and names do not
 * repeat across records. A failed check gives no database at all, but a link to a missing entry is
 * dropped with a warning. Conversations are found through two indexes of positions that Reindex()
 * rebuilds, so it has to run after each change to their list.
 */
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Assets/JsonText.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"

namespace engine {

using nlohmann::json;

// Walks the JSON with a path for error messages; the first error stops it.
class DialogueDatabase::Reader {
public:
    // Empty as long as nothing has failed. Later failures do not replace the first, which is the
    // one nearest the cause.
    std::string error;

    // Returns false so that a check can report and give up in one expression, as in `return
    // Fail(...)`.
    bool Fail(const std::string& path, const std::string& what) {
        if (error.empty()) {
            error = path + ": " + what;
        }
        return false;
    }

    // A JSON null counts as a missing member, so an optional value may be written as null to get
    // its default.
    const json* Member(const json& object, const char* key) {
        auto found = object.find(key);
        return found == object.end() || found->is_null() ? nullptr : &*found;
    }

    // A missing optional value returns true and leaves `out` as it was, so the default set in the
    // record stands. The same holds for the other readers of optional values below.
    bool Int(const json& object, const char* key, const std::string& path, int& out, bool required) {
        const json* value = Member(object, key);
        if (!value) {
            return required ? Fail(path, std::string("needs the integer \"") + key + "\"") : true;
        }
        if (!value->is_number_integer()) {
            return Fail(path + "." + key, "must be an integer");
        }
        // The library keeps unsigned numbers apart from signed ones. An unsigned value starts as
        // -1, meaning too large, and is replaced only when it fits an int: 5 becomes 5, while
        // 3000000000 stays -1 and is refused by the last test below. A signed -7 is read directly
        // and passes. Casting first would be wrong, since a huge unsigned value could wrap into
        // the valid range.
        auto number = value->is_number_unsigned() ? std::int64_t(-1) : value->get<std::int64_t>();
        if (value->is_number_unsigned() && value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())) {
            number = static_cast<std::int64_t>(value->get<std::uint64_t>());
        }
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max() ||
            (value->is_number_unsigned() && number < 0)) {
            return Fail(path + "." + key, "is out of range");
        }
        out = static_cast<int>(number);
        return true;
    }

    bool Text(const json& object, const char* key, const std::string& path, std::string& out, bool required) {
        const json* value = Member(object, key);
        if (!value) {
            return required ? Fail(path, std::string("needs the text \"") + key + "\"") : true;
        }
        if (!value->is_string()) {
            return Fail(path + "." + key, "must be a text");
        }
        out = value->get<std::string>();
        return true;
    }

    bool Bool(const json& object, const char* key, const std::string& path, bool& out) {
        const json* value = Member(object, key);
        if (!value) {
            return true;
        }
        if (!value->is_boolean()) {
            return Fail(path + "." + key, "must be true or false");
        }
        out = value->get<bool>();
        return true;
    }

    bool Fields(const json& object, const std::string& path, FieldList& out) {
        const json* fields = Member(object, "fields");
        if (!fields) {
            return true;
        }
        if (!fields->is_object()) {
            return Fail(path + ".fields", "must be an object of named values");
        }
        for (auto& [name, value] : fields->items()) {
            // FromJson() gives no value for a kind it does not take, and the error then names the
            // field, such as "actors[0].fields.mood".
            auto parsed = DialogueValue::FromJson(value);
            if (!parsed) {
                return Fail(path + ".fields." + name, "must be a text, number or true/false");
            }
            out.Set(name, std::move(*parsed));
        }
        return true;
    }

    bool TextMap(const json& object, const char* key, const std::string& path, std::map<std::string, std::string>& out) {
        const json* texts = Member(object, key);
        if (!texts) {
            return true;
        }
        if (!texts->is_object()) {
            return Fail(path + "." + key, "must map language codes to texts");
        }
        for (auto& [code, text] : texts->items()) {
            if (!text.is_string()) {
                return Fail(path + "." + key + "." + code, "must be a text");
            }
            // An empty text is kept in the map; for actor names LocalizedName() then falls back to
            // the plain name.
            out[code] = text.get<std::string>();
        }
        return true;
    }

    // Null means either that the list is missing, which is fine, or that it is no list, which is
    // an error. Callers have to look at `error` to tell the two apart.
    const json* List(const json& object, const char* key, const std::string& path) {
        const json* list = Member(object, key);
        if (list && !list->is_array()) {
            Fail(path + "." + key, "must be a list");
            return nullptr;
        }
        return list;
    }

    bool State(const json& object, const std::string& path, QuestState& out) {
        const json* value = Member(object, "state");
        if (!value) {
            return true;
        }
        std::optional<QuestState> state;
        if (value->is_string()) {
            state = ParseQuestState(value->get<std::string>());
        } else if (value->is_number_integer()) {
            // A number goes through the same parser as its decimal text, so 2 is looked up as "2".
            // Which states exist is decided in ParseQuestState() alone.
            state = ParseQuestState(std::to_string(value->get<std::int64_t>()));
        }
        if (!state) {
            return Fail(path + ".state", "is not a quest state");
        }
        out = *state;
        return true;
    }

    bool Actor(const json& value, const std::string& path, DialogueActor& actor) {
        if (!value.is_object()) {
            return Fail(path, "must be an object");
        }
        // The chain stops at the first failed check. Fail() returns false, so an empty name ends
        // it there with its own message.
        return Int(value, "id", path, actor.Id, true) && Text(value, "name", path, actor.Name, true) &&
               (!actor.Name.empty() || Fail(path + ".name", "must not be empty")) &&
               Bool(value, "isPlayer", path, actor.IsPlayer) &&
               TextMap(value, "localizedNames", path, actor.LocalizedNames) && Fields(value, path, actor.Fields);
    }

    bool Link(const json& value, int conversationId, const std::string& path, DialogueLink& link) {
        // Set first, so a link that names no conversation stays within its own. In conversation 3
        // both 7 and {"entry": 7} lead to 3/7, while {"conversation": 4, "entry": 7} leads to 4/7.
        // Whether the target exists is checked in Parse(), once the conversations are loaded.
        link.ConversationId = conversationId;
        if (value.is_number_integer()) {
            // Wrapped in an object so that the short form passes the same range check in Int() as
            // the long one.
            json wrapped = {{"entry", value}};
            return Int(wrapped, "entry", path, link.EntryId, true);
        }
        if (!value.is_object()) {
            return Fail(path, "must be an entry id or {\"conversation\", \"entry\"}");
        }
        return Int(value, "conversation", path, link.ConversationId, false) && Int(value, "entry", path, link.EntryId, true);
    }

    bool Entry(const json& value, int conversationId, const std::string& path, DialogueEntry& entry) {
        if (!value.is_object()) {
            return Fail(path, "must be an object");
        }
        // Each entry carries the id of its conversation, which is how the runner addresses its
        // status in Lua.
        entry.ConversationId = conversationId;
        if (!Int(value, "id", path, entry.Id, true) || !Int(value, "speaker", path, entry.SpeakerId, false) ||
            !Int(value, "listener", path, entry.ListenerId, false) || !Bool(value, "root", path, entry.IsRoot) ||
            !Bool(value, "group", path, entry.IsGroup) || !Text(value, "condition", path, entry.Condition, false) ||
            !Text(value, "script", path, entry.Script, false) || !Fields(value, path, entry.Fields)) {
            return false;
        }
        const json* links = List(value, "links", path);
        // List() returned null for a value that is no list as well, so the error decides whether
        // to go on.
        if (!error.empty()) {
            return false;
        }
        if (links) {
            for (size_t i = 0; i < links->size(); ++i) {
                DialogueLink link;
                if (!Link((*links)[i], conversationId, path + ".links[" + std::to_string(i) + "]", link)) {
                    return false;
                }
                entry.Links.push_back(link);
            }
        }
        return true;
    }

    bool ConversationRecord(const json& value, const std::string& path, Conversation& conversation) {
        if (!value.is_object()) {
            return Fail(path, "must be an object");
        }
        if (!Int(value, "id", path, conversation.Id, true) || !Text(value, "title", path, conversation.Title, true) ||
            !Int(value, "actor", path, conversation.ActorId, false) ||
            !Int(value, "conversant", path, conversation.ConversantId, false) || !Fields(value, path, conversation.Fields)) {
            return false;
        }
        const json* entries = List(value, "entries", path);
        if (!error.empty()) {
            return false;
        }
        // Entry ids need to be unique only within their conversation: conversations 1 and 2 may
        // both have an entry 1, but a second entry 1 in the same one is refused.
        std::set<int> ids;
        if (entries) {
            for (size_t i = 0; i < entries->size(); ++i) {
                std::string entryPath = path + ".entries[" + std::to_string(i) + "]";
                DialogueEntry entry;
                if (!Entry((*entries)[i], conversation.Id, entryPath, entry)) {
                    return false;
                }
                if (!ids.insert(entry.Id).second) {
                    return Fail(entryPath, "repeats the entry id " + std::to_string(entry.Id));
                }
                conversation.Entries.push_back(std::move(entry));
            }
        }
        return true;
    }

    bool Quest(const json& value, const std::string& path, QuestRecord& quest) {
        if (!value.is_object()) {
            return Fail(path, "must be an object");
        }
        // The double negation turns the check into a failure: for an empty name Fail() returns
        // false, the outer `!` makes that true, and the function returns false.
        if (!Text(value, "name", path, quest.Name, true) ||
            !(!quest.Name.empty() || Fail(path + ".name", "must not be empty")) ||
            !Text(value, "group", path, quest.Group, false) || !Text(value, "description", path, quest.Description, false) ||
            !State(value, path, quest.State) || !Fields(value, path, quest.Fields)) {
            return false;
        }
        const json* entries = List(value, "entries", path);
        if (!error.empty()) {
            return false;
        }
        if (entries) {
            for (size_t i = 0; i < entries->size(); ++i) {
                std::string entryPath = path + ".entries[" + std::to_string(i) + "]";
                const json& item = (*entries)[i];
                if (!item.is_object()) {
                    return Fail(entryPath, "must be an object");
                }
                QuestEntryRecord entry;
                // Neither text is required, so a quest entry may have only a state, or be an empty
                // object that keeps its defaults.
                if (!Text(item, "text", entryPath, entry.Text, false) ||
                    !TextMap(item, "texts", entryPath, entry.LocalizedTexts) || !State(item, entryPath, entry.State)) {
                    return false;
                }
                quest.Entries.push_back(std::move(entry));
            }
        }
        return true;
    }
};

// Reads the sections one after the other into a local database and returns it only when they have
// passed. `error` may be null and is written only on failure; links that were dropped are reported
// through Warnings() instead.
std::optional<DialogueDatabase> DialogueDatabase::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& message) -> std::optional<DialogueDatabase> {
        if (error) {
            *error = message;
        }
        return std::nullopt;
    };
    json root;
    std::string parseError;
    if (!ParseJson(text, "the conversation database", root, parseError)) {
        return fail("the conversation database is not valid JSON: " + parseError);
    }
    if (!root.is_object()) {
        return fail("the conversation database must be a JSON object");
    }
    // One reader serves the whole document, so an error noted in an early section is still there
    // at the check after the last list.
    Reader reader;
    DialogueDatabase database;
    if (const json* version = reader.Member(root, "version")) {
        if (version->is_string()) {
            database._version = version->get<std::string>();
        } else if (version->is_number_integer()) {
            // An integer version is kept as text, so 3 and "3" give the same version.
            database._version = std::to_string(version->get<std::int64_t>());
        } else {
            return fail("version: must be a text or an integer");
        }
    }

    std::set<int> actorIds;
    std::set<std::string> actorNames;
    if (const json* actors = reader.List(root, "actors", "database")) {
        for (size_t i = 0; i < actors->size(); ++i) {
            std::string path = "actors[" + std::to_string(i) + "]";
            DialogueActor actor;
            if (!reader.Actor((*actors)[i], path, actor)) {
                return fail(reader.error);
            }
            // Ids and names must each be unique, because actors are looked up by either one.
            if (!actorIds.insert(actor.Id).second || !actorNames.insert(actor.Name).second) {
                return fail(path + ": repeats the id or name of another actor");
            }
            database._actors.push_back(std::move(actor));
        }
    }

    if (const json* variables = reader.Member(root, "variables")) {
        if (!variables->is_object()) {
            return fail("variables: must be an object of named values");
        }
        for (auto& [name, value] : variables->items()) {
            auto parsed = DialogueValue::FromJson(value);
            // The name is tested along with the value, so a variable with an empty name is refused
            // too.
            if (!parsed || name.empty()) {
                return fail("variables." + name + ": must be a named text, number or true/false");
            }
            database._variables.emplace_back(name, std::move(*parsed));
        }
    }

    std::set<int> conversationIds;
    if (const json* conversations = reader.List(root, "conversations", "database")) {
        for (size_t i = 0; i < conversations->size(); ++i) {
            std::string path = "conversations[" + std::to_string(i) + "]";
            Conversation conversation;
            if (!reader.ConversationRecord((*conversations)[i], path, conversation)) {
                return fail(reader.error);
            }
            // Ids must be unique because links and the id index refer to conversations by them.
            // Titles are not compared here, so two conversations may share one.
            if (!conversationIds.insert(conversation.Id).second) {
                return fail(path + ": repeats the conversation id " + std::to_string(conversation.Id));
            }
            database._conversations.push_back(std::move(conversation));
        }
    }

    std::set<std::string> questNames;
    if (const json* quests = reader.List(root, "quests", "database")) {
        for (size_t i = 0; i < quests->size(); ++i) {
            std::string path = "quests[" + std::to_string(i) + "]";
            QuestRecord quest;
            if (!reader.Quest((*quests)[i], path, quest)) {
                return fail(reader.error);
            }
            // Quests have no id in this format, so the name is what tells them apart.
            if (!questNames.insert(quest.Name).second) {
                return fail(path + ": repeats the quest name " + quest.Name);
            }
            database._quests.push_back(std::move(quest));
        }
    }
    // A top-level list of the wrong type, such as "quests": 5, came back as null above and its
    // loop was skipped. Without this check it would pass as an empty section.
    if (!reader.error.empty()) {
        return fail(reader.error);
    }

    if (const json* texts = reader.Member(root, "textTable")) {
        std::string tableError;
        auto table = TextTable::FromJson(*texts, &tableError);
        if (!table) {
            return fail("textTable: " + tableError);
        }
        database._texts = std::move(*table);
    }

    // Has to come before the link check, because Entry() finds a conversation through the index.
    // The check itself waits until the conversations are loaded, since a link may lead to a later
    // one.
    database.Reindex();
    // Dangling links would only ever be skipped at run time; say so once here.
    for (auto& conversation : database._conversations) {
        for (auto& entry : conversation.Entries) {
            std::erase_if(entry.Links, [&](const DialogueLink& link) {
                if (database.Entry(link)) {
                    return false;
                }
                // If entry 2 of conversation 1 links to a missing entry 9, the text is
                // "conversation 1 entry 2 links to missing entry 1/9". The load still succeeds,
                // without that link.
                database._warnings.push_back("conversation " + std::to_string(conversation.Id) + " entry " +
                                             std::to_string(entry.Id) + " links to missing entry " +
                                             std::to_string(link.ConversationId) + "/" + std::to_string(link.EntryId));
                return true;
            });
        }
    }
    return database;
}

std::optional<DialogueDatabase> DialogueDatabase::LoadFile(const std::string& path, std::string* error) {
    // Opened as binary so that the parser gets the bytes unchanged on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) {
            *error = "cannot open conversation database " + path;
        }
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    auto database = Parse(buffer.str(), error);
    if (database) {
        // Parse() only collects warnings, as it knows no file name. They are logged here, where
        // the path can be put in front.
        for (auto& warning : database->Warnings()) {
            Log::Warning(path + ": " + warning);
        }
    }
    return database;
}

// Rebuilds both indexes from nothing. They hold positions and not pointers, so they stay right
// when the vector reallocates or the database is moved. emplace() does not overwrite a key already
// there, so of two conversations with the same title the first is found.
void DialogueDatabase::Reindex() {
    _conversationIndex.clear();
    _titleIndex.clear();
    for (size_t i = 0; i < _conversations.size(); ++i) {
        _conversationIndex.emplace(_conversations[i].Id, i);
        _titleIndex.emplace(_conversations[i].Title, i);
    }
}

// A plain search from the front, so AddActor() has no index to keep up. The pointer leads into the
// vector and holds only until the next actor is added.
const DialogueActor* DialogueDatabase::ActorById(int id) const {
    for (auto& actor : _actors) {
        if (actor.Id == id) {
            return &actor;
        }
    }
    return nullptr;
}

const DialogueActor* DialogueDatabase::ActorByName(std::string_view name) const {
    for (auto& actor : _actors) {
        if (actor.Name == name) {
            return &actor;
        }
    }
    return nullptr;
}

// The pointer leads into the vector of conversations, so an AddConversation() may leave it
// dangling. A ConversationModel keeps such a pointer, so do not add conversations while one is in
// use.
const Conversation* DialogueDatabase::ConversationByTitle(std::string_view title) const {
    auto found = _titleIndex.find(title);
    return found == _titleIndex.end() ? nullptr : &_conversations[found->second];
}

const Conversation* DialogueDatabase::ConversationById(int id) const {
    auto found = _conversationIndex.find(id);
    return found == _conversationIndex.end() ? nullptr : &_conversations[found->second];
}

// Null when either the conversation or the entry is missing, which is what the link check in
// Parse() relies on.
const DialogueEntry* DialogueDatabase::Entry(int conversationId, int entryId) const {
    const Conversation* conversation = ConversationById(conversationId);
    return conversation ? conversation->Entry(entryId) : nullptr;
}

// The uniqueness that Parse() enforces is up to the caller here: with a repeated id or name the
// lookups return the actor added first.
void DialogueDatabase::AddActor(DialogueActor actor) { _actors.push_back(std::move(actor)); }

// The indexes are rebuilt on each call, so the conversation can be found at once. Its links are
// not checked against the database as they are in Parse().
void DialogueDatabase::AddConversation(Conversation conversation) {
    _conversations.push_back(std::move(conversation));
    Reindex();
}

void DialogueDatabase::AddVariable(std::string name, DialogueValue value) {
    _variables.emplace_back(std::move(name), std::move(value));
}

void DialogueDatabase::AddQuest(QuestRecord quest) { _quests.push_back(std::move(quest)); }

}  // namespace engine
