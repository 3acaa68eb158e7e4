#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Scripts/saving/SaveData.h"

namespace {

// Saves written by earlier builds must keep loading, and a save written now
// must be the very bytes an earlier build wrote: the fixture was written by
// the encoder before it was last reworked.
const char* const FixturePath = "Tests/Scripts/saving/fixtures/every-escape.dat";

// Texts that reach every branch of the escaping: each control character,
// quote, backslash, slash and DEL, two-, three- and four-byte characters at a
// run's start and end, and long plain runs between them.
SaveData EveryEscape() {
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    std::string inventory = "{\"items\":[";
    for (int i = 0; i < 40; ++i) {
        inventory += "{\"key\":\"tomato_" + std::to_string(i) + "\",\"label\":\"Tom\xc3\xa1te \\\"" +
                     std::to_string(i) + "\\\"\",\"path\":\"C:\\\\garden\\\\bed\",\"quantity\":12},";
    }
    inventory += "{}]}";
    SaveData record;
    record.Name = "AutoSave_0.dat";
    record.InventoryJson = inventory;
    record.DialogueJson = "\xe2\x80\x9c" + ascii + "\xf0\x9f\x8d\xb5 \xe0\xa4\xa8\xe0\xa4\xae\xe0\xa4\xb8\xe0\xa5\x8d"
                          "\xe0\xa4\xa4\xe0\xa5\x87\n\t\r\"\\\xc3\xbc\xf0\x9f\x8d\xb5";
    return record;
}

std::string ReadFixture() {
    std::ifstream in(FixturePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SaveRecordJsonTest, TheFormatOnDiskIsPinnedByteForByte) {
    std::string fixture = ReadFixture();
    ASSERT_FALSE(fixture.empty()) << FixturePath;
    SaveData record = EveryEscape();
    EXPECT_EQ(record.ToJson(), fixture);

    std::optional<SaveData> back;
    std::string error;
    ASSERT_TRUE(SaveData::FromJson(fixture, back, error)) << error;
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
}

// Other writers (a hand edit, another JSON library) escape what this encoder
// leaves plain; the reader takes every escape JSON allows and nothing else.
TEST(SaveRecordJsonTest, EscapesOtherWritersUseAndOnesJsonForbids) {
    struct Case {
        std::string text;
        std::optional<std::string> name;  // none: the record is refused
    };
    const Case cases[] = {
        {R"({"Name":"a\/b"})", "a/b"},
        {R"({"Name":"\u00e9\u00C9"})", "\xc3\xa9\xc3\x89"},
        {R"({"Name":"tea \ud83c\udf75!"})", "tea \xf0\x9f\x8d\xb5!"},
        {R"({"Name":"\u0000"})", std::string(1, '\0')},
        {R"({"Name":"plain","Name":"second wins"})", "second wins"},
        {R"({"Name":"\ud83c"})", std::nullopt},
        {R"({"Name":"\udf75"})", std::nullopt},
        {R"({"Name":"\ud83c\u0041"})", std::nullopt},
        {R"({"Name":"\u12g4"})", std::nullopt},
        {R"({"Name":"\x41"})", std::nullopt},
        {"{\"Name\":\"a\tb\"}", std::nullopt},
        {R"({"Name":"unclosed\"})", std::nullopt},
        {R"({"Name":"\)", std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<SaveData> back;
        std::string error;
        bool read = SaveData::FromJson(c.text, back, error);
        if (!c.name) {
            EXPECT_FALSE(read) << c.text;
            EXPECT_NE(error.find("byte"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(read) << c.text << ": " << error;
        EXPECT_EQ(back->Name, c.name) << c.text;
    }
}

}  // namespace
