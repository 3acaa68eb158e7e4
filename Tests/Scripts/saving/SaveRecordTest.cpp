/*
 * Checks the save record's text form, the file names built around it and the UTF-8 check, by
 * calling them directly with no engine running. Records are written with ToJson and read with
 * FromJson, which returns false with a reason for bad text but can also succeed with no record at
 * all. Tests that reuse one `back` rely on a successful read replacing what it held before.
 */
#include <gtest/gtest.h>

#include "Scripts/saving/SaveData.h"
#include "Scripts/saving/SaveFileNames.h"

namespace {

TEST(SaveRecordTest, InnerTextsComeBackUnchanged) {
    SaveData record;
    record.Name = "AutoSave_0.dat";
    // The inner text is itself JSON with quotes and backslashes, so it is escaped a second time
    // inside the record and must lose exactly that one layer on reading.
    record.InventoryJson = R"({"items":[{"key":"tea \"leaf\"","path":"C:\\tea\\pot"}]})";
    record.DialogueJson = "{\"Variable\":{\"Greeting\":\"नमस्ते, 你好, Grüße\"}}";
    std::string text = record.ToJson();
    EXPECT_EQ(text.find("\n"), std::string::npos);
    // Members are written in a fixed order: Name, InventoryJson, DialogueJson.
    EXPECT_LT(text.find("\"Name\""), text.find("\"InventoryJson\""));
    EXPECT_LT(text.find("\"InventoryJson\""), text.find("\"DialogueJson\""));

    std::optional<SaveData> back;
    std::string error;
    ASSERT_TRUE(SaveData::FromJson(text, back, error)) << error;
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
}

TEST(SaveRecordTest, NullsMissingMembersAndTheNullRecord) {
    SaveData record;
    record.Name = "AutoSave_3.dat";
    EXPECT_EQ(record.ToJson(), R"({"Name":"AutoSave_3.dat","InventoryJson":null,"DialogueJson":null})");

    std::optional<SaveData> back;
    std::string error;
    // Absent members read as no value, an empty string stays an empty string, and the unknown
    // member Extra is passed over.
    ASSERT_TRUE(SaveData::FromJson(R"({"DialogueJson":"","Extra":5})", back, error));
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->Name.has_value());
    EXPECT_FALSE(back->InventoryJson.has_value());
    EXPECT_EQ(back->DialogueJson, "");

    // A bare null is valid text for "no record": the read succeeds, yet `back` loses the record it
    // held from the read above.
    ASSERT_TRUE(SaveData::FromJson("null", back, error));
    EXPECT_FALSE(back.has_value());
}

TEST(SaveRecordTest, TextsThatAreNoRecordAreRefused) {
    // Besides broken JSON and a wrong type for a known member, these hold bytes that are never
    // valid UTF-8 (ff fe), a byte order mark before the brace, and an overlong encoding of a slash
    // (c0 af).
    const std::string cases[] = {
        "",
        "{\"Name\":",
        "[1,2]",
        "{\"Name\":12}",
        std::string("{\"Name\":\"\xff\xfe\"}"),
        std::string("\xef\xbb\xbf{\"Name\":\"AutoSave_0.dat\"}"),
        std::string("{\"Name\":\"\xc0\xaf\"}"),
    };
    for (const auto& text : cases) {
        std::optional<SaveData> back;
        std::string error;
        EXPECT_FALSE(SaveData::FromJson(text, back, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SaveFileNamesTest, NamesAndListingNames) {
    EXPECT_EQ(SaveFileNames::CurrentSave(0), "AutoSave_0.dat");
    EXPECT_EQ(SaveFileNames::SlotFile("Day-07", 2), "Day-07_2.dat");
    EXPECT_EQ(SaveFileNames::AccountFile("A1_B2", "AutoSave", 3), "A1_B2_AutoSave_3.dat");
    EXPECT_EQ(SaveFileNames::LegacyInventoryFile(4), "inventory_4.dat");
    EXPECT_EQ(SaveFileNames::PaintingFile("mountainView"), "mountainView.png");

    struct Case {
        const char* file;
        const char* prefix;
        const char* listed;
    };
    // The listed name loses the account prefix with its underscore, then the last underscore and
    // what follows. A1_B2_Day-10_3.dat with prefix A1_B2 gives Day-10; with no prefix given, the
    // account part stays in the name.
    const Case cases[] = {
        {"AutoSave_0.dat", "", "AutoSave"},
        {"Day-07_2.dat", "", "Day-07"},
        {"A1_B2_AutoSave_3.dat", "A1_B2", "AutoSave"},
        {"A1_B2_Day-10_3.dat", "A1_B2", "Day-10"},
        {"A1_B2_AutoSave_3.dat", "", "A1_B2_AutoSave"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveFileNames::ListingName(c.file, c.prefix), c.listed) << c.file;
}

TEST(SaveFileNamesTest, OnlyPlainNamesReachPaths) {
    for (const char* good : {"Day-07", "finished_painting_1", "AutoSave"}) EXPECT_TRUE(SaveFileNames::IsPlainName(good));
    for (const char* bad : {"", "../x", "a/b", "a\\b", "..", "x.png", "name with space", "\xe0\xa4\xa8"}) {
        EXPECT_FALSE(SaveFileNames::IsPlainName(bad)) << bad;
    }
    // The letter itself is allowed, so 65 of them are refused for length alone.
    EXPECT_FALSE(SaveFileNames::IsPlainName(std::string(65, 'a')));
}

}  // namespace

namespace {

// The record reader is our own; it must agree with a general JSON parser.
TEST(SaveRecordTest, EscapesAndStrictnessMatchJson) {
    std::optional<SaveData> back;
    std::string error;
    // The pair d83c df75 joins into the single character U+1F375, four bytes in UTF-8. The value
    // of Other is skipped, though its nested arrays and objects still have to be parsed to find
    // where it ends.
    ASSERT_TRUE(SaveData::FromJson(
        "  {\"Name\" : \"a\\u00e9\\ud83c\\udf75\\n\\t\\/\", \"Other\": [1, -2.5e3, {\"x\": [true, false, null]}],"
        " \"InventoryJson\": null}  ",
        back, error))
        << error;
    EXPECT_EQ(back->Name, "a\xc3\xa9\xf0\x9f\x8d\xb5\n\t/");
    EXPECT_FALSE(back->InventoryJson.has_value());

    // Skipped values are held to JSON's rules too: 01 and [1,] sit under the unknown member Other
    // and still make the read fail.
    const char* refused[] = {
        "{\"Name\":\"a\" \"InventoryJson\":null}", "{\"Name\":\"\\ud83c\"}", "{\"Name\":\"\\x\"}",
        "{\"Name\":\"a\"} trailing",                "{\"Other\":01}",          "{\"Name\":\"tab\there\"}",
        "{\"Other\":[1,]}",                         "nul",
    };
    for (const char* text : refused) EXPECT_FALSE(SaveData::FromJson(text, back, error)) << text;

    SaveData control;
    control.Name = std::string("bell\x07 and nul\x01");
    ASSERT_TRUE(SaveData::FromJson(control.ToJson(), back, error)) << error;
    EXPECT_EQ(back->Name, control.Name);

    SaveData broken;
    // The writer throws on text that is not UTF-8, so it never produces a record that the reader
    // would then refuse.
    broken.InventoryJson = std::string("\xff");
    EXPECT_THROW(broken.ToJson(), std::invalid_argument);
}

}  // namespace

// The check skips runs of plain ASCII in wide steps: a broken byte and a
// character split across a step's edge are found wherever they fall.
TEST(SaveRecordTest, BrokenBytesAreFoundAtEveryOffset) {
    const std::string ascii(160, 'a');
    for (size_t at = 0; at < ascii.size(); ++at) {
        std::string broken = ascii;
        broken[at] = '\xff';
        EXPECT_FALSE(IsValidUtf8(broken)) << "broken byte at " << at;
        // Inserts a three-byte character at `at`. With at = 15 it fills bytes 15 to 17 and so lies
        // across the 16-byte mark.
        std::string spanning = ascii.substr(0, at) + "\xe0\xa4\xa8" + ascii.substr(at);
        EXPECT_TRUE(IsValidUtf8(spanning)) << "character at " << at;
        // Keeping at + 2 bytes leaves two of the character's three, and the plain letter that
        // follows stands where the last continuation byte is due.
        EXPECT_FALSE(IsValidUtf8(spanning.substr(0, at + 2) + ascii)) << "cut character at " << at;
    }
}
