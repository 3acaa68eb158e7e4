#include <gtest/gtest.h>

#include "Engine/Dialogue/TextTable.h"

namespace {

TEST(TextTableTest, AFieldHasTextInALanguageOnlyWhenItsOwnIsThere) {
    auto table = engine::TextTable::Parse(R"({"languages": ["en", "de", "sv", "zh-Hans"],
        "fields": {"night": {"en": "Night", "de": "Nacht", "sv": ""}, "day": {"de": "Tag"}}})");
    ASSERT_TRUE(table);
    struct Case {
        const char* key;
        const char* language;
        bool has;
    } cases[] = {
        {"night", "en", true},   {"night", "de", true},       {"night", "German", true},
        {"night", "sv", false},  // empty: the English shows instead
        {"night", "zh-Hans", false}, {"night", "Chinese", false}, {"night", "fr", false},
        {"day", "de", true},     {"day", "en", false},        {"dusk", "en", false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(table->HasFieldTextIn(c.key, c.language), c.has) << c.key << " " << c.language;
    }
    // The fallback still gives a text where the language has none of its own.
    EXPECT_EQ(table->GetFieldText("night", "zh-Hans"), "Night");
}

}  // namespace
