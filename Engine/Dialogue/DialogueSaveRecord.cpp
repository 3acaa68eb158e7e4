/*
 * Turns the story state held in Lua and the quest log into one JSON text, and lays such a text
 * back over a freshly loaded state. Loading runs in two passes: Checker walks the parsed JSON and
 * copies its values into a Checked, and Apply touches Lua and the quests only once that walk has
 * succeeded. A malformed record therefore costs nothing but an error message. Gather and Checker
 * must agree on the section names and on the shape of each section.
 */
#include "Engine/Dialogue/DialogueSaveRecord.h"

#include <charconv>
#include <functional>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/IO/JsonNesting.h"
#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/LuaEnvironment.h"
#include "Engine/Dialogue/QuestLog.h"
#include "Engine/Dialogue/StoryStateLoader.h"

namespace engine {

using nlohmann::json;

namespace {

// Gather writes this number and Checker compares against it, so raising it makes records that
// carry the old number refused.
constexpr int recordFormat = 1;

// A JSON object sorts its keys, so the order of the incoming fields is not kept, and a repeated
// name would keep its last value.
json FieldsToJson(const std::vector<std::pair<std::string, DialogueValue>>& fields) {
    json object = json::object();
    for (auto& [name, value] : fields) {
        object[name] = value.ToJson();
    }
    return object;
}

// The whole text must be a number that fits an int: "12" gives 12, while "", "12x", " 12" and
// "99999999999" fail. After "12x" `id` already holds 12, so it may be used only when the result is
// true.
bool ParseId(const std::string& text, int& id) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size();
}

// The match is exact, case included. The string test comes first because get_ref throws on a value
// of another type.
bool IsSimStatus(const json& value) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    return text == "Untouched" || text == "WasOffered" || text == "WasDisplayed";
}

// Values that passed the checks, held outside Lua until the whole record is known to be good. The
// field tuples are owner, field, value; a status is conversation id, entry id, status.
struct Checked {
    std::vector<std::pair<std::string, DialogueValue>> variables;
    std::vector<std::tuple<std::string, std::string, DialogueValue>> actorFields;
    std::vector<std::tuple<std::string, std::string, DialogueValue>> questFields;
    std::vector<std::string> questOrder;
    std::vector<std::tuple<int, int, std::string>> simStatus;
};

// Stops at the first problem; `error` then names the place by its path, such as
// "quests[2].fields.State".
class Checker {
public:
    std::string error;

    // Returns false so that a check can store its message and leave in one statement.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

    // Hands each value to `take` as soon as it is parsed, so the values before a bad one have
    // already been taken when this returns false.
    bool Scalars(const json& object, const std::string& path,
                 const std::function<void(const std::string&, DialogueValue)>& take) {
        if (!object.is_object()) {
            return Fail(path + " must be an object of named values");
        }
        for (auto& [name, value] : object.items()) {
            auto parsed = DialogueValue::FromJson(value);
            if (!parsed) {
                return Fail(path + "." + name + " must be a text, number or true/false");
            }
            if (name.empty()) {
                return Fail(path + " has a value without a name");
            }
            take(name, std::move(*parsed));
        }
        return true;
    }

    // Each section may be absent, which leaves that part of the story at the database's state.
    // After a false result `out` can be half filled and must be dropped.
    bool Check(const json& root, Checked& out) {
        if (!root.is_object()) {
            return Fail("the record must be a JSON object");
        }
        if (auto format = root.find("format"); format != root.end()) {
            // The type is tested before get, which would throw on a text. 1.0 is refused too, as
            // it is stored as a float; a record with no format at all is accepted.
            if (!format->is_number_integer() || format->get<std::int64_t>() != recordFormat) {
                return Fail("unsupported record format " + format->dump());
            }
        }
        if (auto variables = root.find("variables"); variables != root.end()) {
            if (!Scalars(*variables, "variables",
                         [&](const std::string& name, DialogueValue value) { out.variables.emplace_back(name, std::move(value)); })) {
                return false;
            }
        }
        if (auto actors = root.find("actors"); actors != root.end()) {
            if (!actors->is_object()) {
                return Fail("actors must be an object of actors");
            }
            for (auto& item : actors->items()) {
                const std::string& actor = item.key();
                if (actor.empty() || !Scalars(item.value(), "actors." + actor, [&](const std::string& name, DialogueValue value) {
                        out.actorFields.emplace_back(actor, name, std::move(value));
                    })) {
                    // With an empty actor name Scalars has not run and `error` is still empty;
                    // otherwise it holds the more exact message from Scalars, which must not be
                    // overwritten.
                    return error.empty() ? Fail("actors has an actor without a name") : false;
                }
            }
        }
        if (auto quests = root.find("quests"); quests != root.end()) {
            if (!quests->is_array()) {
                return Fail("quests must be a list");
            }
            for (size_t i = 0; i < quests->size(); ++i) {
                const json& quest = (*quests)[i];
                std::string path = "quests[" + std::to_string(i) + "]";
                // find is called on objects only. For anything else the empty iterator is never
                // compared, because the is_object test in the condition below ends it first.
                auto name = quest.is_object() ? quest.find("name") : json::const_iterator();
                if (!quest.is_object() || name == quest.end() || !name->is_string() ||
                    name->get_ref<const std::string&>().empty()) {
                    return Fail(path + " needs a name");
                }
                std::string questName = name->get<std::string>();
                // Recorded even when the quest has no fields, so that Apply still adopts it.
                out.questOrder.push_back(questName);
                auto fields = quest.find("fields");
                if (fields == quest.end()) {
                    continue;
                }
                if (!Scalars(*fields, path + ".fields", [&](const std::string& field, DialogueValue value) {
                        out.questFields.emplace_back(questName, field, std::move(value));
                    })) {
                    return false;
                }
            }
        }
        if (auto status = root.find("simStatus"); status != root.end()) {
            if (!status->is_object()) {
                return Fail("simStatus must be an object of conversations");
            }
            for (auto& [conversationKey, entries] : status->items()) {
                int conversation = 0;
                if (!ParseId(conversationKey, conversation) || !entries.is_object()) {
                    return Fail("simStatus." + conversationKey + " must be a conversation id with its entries");
                }
                for (auto& [entryKey, value] : entries.items()) {
                    int entry = 0;
                    if (!ParseId(entryKey, entry) || !IsSimStatus(value)) {
                        return Fail("simStatus." + conversationKey + "." + entryKey +
                                    " must be an entry id with Untouched, WasOffered or WasDisplayed");
                    }
                    // For example {"3": {"12": "WasDisplayed"}} becomes the tuple 3, 12,
                    // "WasDisplayed".
                    out.simStatus.emplace_back(conversation, entry, value.get<std::string>());
                }
            }
        }
        return true;
    }
};

}  // namespace

std::string DialogueSaveRecord::Gather(const LuaEnvironment& lua, const QuestLog& quests) {
    json record = json::object();
    record["format"] = recordFormat;
    record["variables"] = FieldsToJson(lua.Variables());
    json actors = json::object();
    for (auto& actor : lua.RecordNames("Actor")) {
        actors[actor] = FieldsToJson(lua.RecordFields("Actor", actor));
    }
    record["actors"] = std::move(actors);
    // A list keeps the order the quest log gave, which an object sorted by key would lose.
    json questList = json::array();
    for (auto& quest : quests.GetAllQuests(AnyQuestState)) {
        questList.push_back({{"name", quest}, {"fields", FieldsToJson(lua.RecordFields("Quest", quest))}});
    }
    record["quests"] = std::move(questList);
    json status = json::object();
    for (auto& [conversation, entry, value] : lua.TouchedSimStatus()) {
        // Indexing creates the conversation's inner object on its first entry. JSON keys are
        // texts, so the ids are written in decimal and ParseId reads them back.
        status[std::to_string(conversation)][std::to_string(entry)] = value;
    }
    record["simStatus"] = std::move(status);
    return record.dump();
}

bool DialogueSaveRecord::Apply(std::string_view text, const DialogueDatabase& database, LuaEnvironment& lua,
                               QuestLog& quests, std::string* error) {
    auto refuse = [&](const std::string& why) {
        std::string message = "Saved conversation data refused: " + why;
        Log::Error(message);
        if (error) {
            *error = message;
        }
        return false;
    };
    // Depth is measured on the raw text, before the parser builds a tree from it.
    if (JsonNesting::Exceeds(text)) {
        return refuse("it is nested deeper than " + std::to_string(JsonNesting::DefaultLimit) + " levels");
    }
    // With exceptions turned off, the parser reports bad text as a discarded value instead of
    // throwing.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        return refuse("it is not valid JSON");
    }
    Checked checked;
    Checker checker;
    if (!checker.Check(root, checked)) {
        return refuse(checker.error);
    }

    // Nothing is refused from here on. The reset must come before the saved values are set, or it
    // would wipe them.
    StoryStateLoader::Load(database, lua, quests);
    for (auto& [name, value] : checked.variables) {
        lua.SetVariable(name, value);
    }
    for (auto& [actor, field, value] : checked.actorFields) {
        lua.SetField("Actor", actor, field, value);
    }
    for (auto& name : checked.questOrder) {
        quests.Adopt(name);
        // Set before the saved fields, so a "Name" among those has the last word.
        lua.SetField("Quest", name, "Name", DialogueValue::Text(name));
    }
    for (auto& [quest, field, value] : checked.questFields) {
        lua.SetField("Quest", quest, field, value);
    }
    int skipped = 0;
    for (auto& [conversation, entry, status] : checked.simStatus) {
        if (database.Entry(conversation, entry)) {
            lua.SetSimStatus(conversation, entry, status);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Log::Info("Saved conversation data: skipped " + std::to_string(skipped) +
                  " line statuses of lines the database no longer has");
    }
    return true;
}

}  // namespace engine
