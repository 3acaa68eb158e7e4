#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "Scripts/saving/SaveData.h"
#include "Scripts/saving/SaveRecordJson.h"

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

// The escaping as the format defines it, a byte at a time: the wide paths
// must write exactly this.
std::string EscapedByteByByte(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Every check runs with the byte-shuffle paths and without them.
class SaveRecordJsonWaysTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { SaveRecordJson::SetShufflesAllowed(GetParam()); }
    void TearDown() override { SaveRecordJson::SetShufflesAllowed(true); }

    // Encodes `text` as the record's name, checks the bytes against the
    // byte-by-byte escaping, and reads `written` (the encoding unless given)
    // back to `text`.
    static void ExpectRoundTrip(const std::string& text, const std::string& what,
                                std::optional<std::string> written = std::nullopt) {
        std::string encoded;
        SaveRecordJson::AppendString(encoded, text);
        EXPECT_EQ(encoded, EscapedByteByByte(text)) << what;
        std::optional<SaveData> back;
        std::string error;
        ASSERT_TRUE(SaveData::FromJson("{\"Name\":" + written.value_or(encoded) + "}", back, error)) << what << ": " << error;
        EXPECT_EQ(back->Name, text) << what;
    }
};

// Each kind of byte, alone and in the pairs that end a wide step (a backslash
// pair, an escape split across two groups), at every offset of the first
// three 16-byte groups, inside a longer plain run; and the same texts written
// with the escapes other writers use (\/ and \u).
TEST_P(SaveRecordJsonWaysTest, EveryEscapeAtEveryOffsetOfAGroup) {
    const std::string kinds[] = {"\"", "\\", "/", "\n", "\x01", "\x1f", "\x7f", "\xc3\xa9", "\xf0\x9f\x8d\xb5",
                                 "\\\"", "\"\\", "\\\\", "\"\"", "\\/", "a\"b\\c\n"};
    for (const auto& kind : kinds) {
        for (size_t offset = 0; offset < 48; ++offset) {
            std::string text = std::string(offset, 'x') + kind + std::string(70, 'y');
            std::string what = "kind " + testing::PrintToString(kind) + " at " + std::to_string(offset);
            ExpectRoundTrip(text, what);
            ExpectRoundTrip(text + kind, what + " and at the end");
            std::string other = EscapedByteByByte(text);
            for (size_t at = 0; (at = other.find('/', at)) != std::string::npos; at += 2) other.insert(at, "\\");
            for (size_t at = 0; (at = other.find("\\\"", at + 1)) != std::string::npos && at + 2 < other.size();) {
                other.replace(at, 2, "\\u0022");
            }
            ExpectRoundTrip(text, what + " written by another writer", other);
        }
    }
}

// Random texts dense in quotes, backslashes, slashes, controls and
// multi-byte characters, as the inner JSON texts of a record are.
TEST_P(SaveRecordJsonWaysTest, RandomTextsMatchTheByteByByteEscaping) {
    const std::string pieces[] = {"\"", "\\", "/", "\n", "\t", "\x02", "a", "bc", "{\"k\":", "\\\"", "\xc3\xbc",
                                  "\xe0\xa4\xa8", "\xf0\x9f\x8d\xb5", "plain text run "};
    std::mt19937 random(15);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        auto length = std::uniform_int_distribution<int>(0, 120)(random);
        for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
        ExpectRoundTrip(text, "round " + std::to_string(round));
    }
}

// Texts the wide reader must stop at and leave to the scalar one, which
// refuses them with a reason: a raw control, a text left open, an unknown
// escape, wherever in a group they fall.
TEST_P(SaveRecordJsonWaysTest, BrokenTextsAreRefusedAtEveryOffset) {
    const std::string breaks[] = {"\x01", "\\x", "\\u12", "\\"};
    for (const auto& broken : breaks) {
        for (size_t offset = 0; offset < 40; ++offset) {
            std::string text = "{\"Name\":\"" + std::string(offset, 'x') + "\\\"" + broken + std::string(40, 'y');
            if (broken != "\\") text += "\"}";
            std::optional<SaveData> back;
            std::string error;
            EXPECT_FALSE(SaveData::FromJson(text, back, error)) << testing::PrintToString(text);
            EXPECT_NE(error.find("byte"), std::string::npos) << error;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, SaveRecordJsonWaysTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Shuffled" : "Scalar"; });

}  // namespace
