/*
 * Checks how dialogue content is parsed and how texts are looked up by language, without running a
 * conversation. Bad content must be refused with an error that says where it went wrong, while
 * links that lead nowhere only cost a warning. The last test follows one text table from direct
 * lookups to its use through DialogueLocalization, where missing texts are treated differently.
 */
#include <gtest/gtest.h>

#include "Engine/Dialogue/DialogueDatabase.h"
#include "Engine/Dialogue/DialogueLanguages.h"
#include "Engine/Dialogue/DialogueLocalization.h"
#include "Tests/Engine/Dialogue/DialogueTestSupport.h"

using engine::DialogueDatabase;
using engine::DialogueLanguages;

namespace {

TEST(DatabaseTest, TheDemoDatabaseHasEveryLanguage) {
    std::string error;
    auto database = DialogueDatabase::LoadFile(dialogue_test::DemoDatabasePath(), &error);
    ASSERT_TRUE(database) << error;
    EXPECT_EQ(database->Version(), "1");
    EXPECT_TRUE(database->Warnings().empty());
    const engine::Conversation* conversation = database->ConversationByTitle("Baldev");
    ASSERT_NE(conversation, nullptr);
    EXPECT_EQ(conversation->Root()->Id, 0);
    const engine::DialogueEntry* hello = conversation->Entry(1);
    ASSERT_NE(hello, nullptr);
    for (const std::string& code : DialogueLanguages::Codes()) {
        EXPECT_FALSE(hello->DialogueText(code).empty()) << code;
        // A lookup in a language without its own text could fall back to English and still not be
        // empty. Comparing with the English line and asking for the language's own field rules
        // that out.
        if (code != "en") {
            EXPECT_NE(hello->DialogueText(code), hello->DialogueText("en")) << code;
            EXPECT_TRUE(hello->Fields.Has("Dialogue Text " + code)) << code;
        }
        EXPECT_FALSE(database->Texts()->GetFieldText("CantSleepAlert", code).empty()) << code;
    }
    EXPECT_EQ(database->ActorByName("Baldev")->LocalizedName("zh-Hans"), "巴尔德夫");
    // No separate German name is expected, so the lookup gives the plain name.
    EXPECT_EQ(database->ActorByName("Baldev")->LocalizedName("de"), "Baldev");
}

TEST(DatabaseTest, MalformedContentIsRefusedWithWhere) {
    // Pairs a broken database with a fragment its error must contain. Positions count from zero,
    // so when two actors share an id it is the second, actors[1], that is reported.
    struct Case {
        const char* json;
        const char* where;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"actors": [{"id": 1}]})", "actors[0]"},
        {R"({"actors": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", "actors[1]"},
        {R"({"variables": {"x": [1]}})", "variables.x"},
        {R"({"conversations": [{"id": 1, "title": "T", "entries": [{"id": 0}, {"id": 0}]}]})", "entries[1]"},
        {R"({"conversations": [{"id": 1, "title": "T", "entries": [{"id": 0, "links": ["a"]}]}]})", "links[0]"},
        {R"({"conversations": [{"id": 1, "title": "T", "entries": [{"id": 0, "fields": {"Important": {}}}]}]})",
         "Important"},
        {R"({"quests": [{"name": "q", "state": "done"}]})", "quests[0].state"},
        {R"({"textTable": {"languages": []}})", "textTable"},
        {R"({"actors": [{"id": 99999999999, "name": "A"}]})", "out of range"},
    };
    for (auto& c : cases) {
        // A fresh string for each case keeps an earlier error from satisfying a later check.
        std::string error;
        EXPECT_FALSE(DialogueDatabase::Parse(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
    std::string error;
    // Both links are well formed but lead nowhere: entry 1 is not in this conversation, and
    // conversation 2 does not exist. Parsing succeeds, both links are dropped and each leaves one
    // warning.
    auto dangling = DialogueDatabase::Parse(
        R"({"conversations": [{"id": 1, "title": "T", "entries": [{"id": 0, "links": [1, {"conversation": 2, "entry": 0}]}]}]})",
        &error);
    ASSERT_TRUE(dangling) << error;
    EXPECT_TRUE(dangling->ConversationByTitle("T")->Root()->Links.empty());
    EXPECT_EQ(dangling->Warnings().size(), 2u);
}

TEST(DatabaseTest, LanguagesAndTextTablesFallBack) {
    EXPECT_EQ(DialogueLanguages::NameOf("en"), "Default");
    EXPECT_EQ(DialogueLanguages::NameOf("de"), "German");
    EXPECT_EQ(DialogueLanguages::CodeOf("Chinese"), "zh-Hans");
    EXPECT_EQ(DialogueLanguages::CodeOf("Klingon"), "");

    auto table = engine::TextTable::Parse(
        R"({"languages": ["Default", "German", "Hindi"], "fields": {"night": {"en": "Night", "de": "Nacht", "hi": ""}}})");
    ASSERT_TRUE(table);
    // The id is the position in the languages list, so German is 1 whether it is asked for by name
    // or by code.
    EXPECT_EQ(table->LanguageId("German"), 1);
    EXPECT_EQ(table->LanguageId("de"), 1);
    ASSERT_TRUE(table->SetCurrentLanguage("hi"));
    EXPECT_EQ(table->GetFieldText("night"), "Night");  // empty falls back to the first language
    ASSERT_TRUE(table->SetCurrentLanguageId(1));
    EXPECT_EQ(table->GetFieldText("night"), "Nacht");
    EXPECT_EQ(table->GetFieldText("day"), "");
    // The table can only switch to a language it lists, even if the engine knows the code.
    EXPECT_FALSE(table->SetCurrentLanguage("sv"));

    engine::DialogueLocalization localization;
    localization.SetTextTable(*table);
    ASSERT_TRUE(localization.SetLanguage("de"));
    EXPECT_EQ(localization.LanguageName(), "German");
    EXPECT_EQ(localization.GetText("night"), "Nacht");
    // A key the table lacks comes back as itself, so a missing text shows up on screen as its key.
    EXPECT_EQ(localization.GetText("ReferencesFound"), "ReferencesFound");
}

}  // namespace
