/*
 * Checks how the settings are read from, written to and recovered from their scrambled JSON file.
 * The Settings fixture installs a file store that counts writes and runs Init, which loads the
 * file from the test's data folder. Tests then either put bytes on disk by hand and run Init
 * again, or set values and save them at once with SaveAsync or after a wait with Save.
 * SavedSettings is used through static calls alone, so its values do not belong to the fixture,
 * and it is Init that replaces them with what the file holds.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Engine/Core/Application.h"
#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Scripts/saving/SaveLoadSystem.h"
#include "Scripts/saving/SavedSettings.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

namespace {

using testing_support::RunTask;

// The file store of the test's data folder, counting settings writes.
class CountingStore : public SaveLoadFileSystem {
public:
    using SaveLoadFileSystem::SaveLoadFileSystem;
    engine::Task<> WriteSettingsFile(std::string bytes) override {
        // Counted before the write, so a write that fails would count as well.
        ++writes;
        co_await SaveLoadFileSystem::WriteSettingsFile(std::move(bytes));
    }
    int writes = 0;
};

class Settings : public testing::Test {
protected:
    Settings() {
        auto owned = std::make_unique<CountingStore>(test.data.Path());
        // SaveLoadSystem owns the store from the next step on, so this pointer is good only until
        // a test installs another one.
        store = owned.get();
        SaveLoadSystem::SetPlatformSaveLoad(std::move(owned));
        // Comes after the store is installed, because Init reads through it.
        RunTask(test.engine, SavedSettings::Init());
    }

    std::string FilePath() const { return test.data.File(SavedSettings::FileName); }
    // Gives the bytes as they lie on disk, still scrambled.
    std::string File() const {
        std::string bytes;
        std::string error;
        engine::FileSystem::ReadAll(FilePath(), bytes, error);
        return bytes;
    }
    // Goes straight to the disk: writes is not raised, and the settings see nothing of it until
    // Init runs again.
    void WriteFile(const std::string& bytes) {
        std::string error;
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(FilePath(), bytes, error)) << error;
    }

    // The scrambling as the file format gives it, written out apart from the
    // game's code: byte i against key character i mod 63.
    static std::string Scramble(std::string text) {
        const std::string key(SavedSettings::DefaultCipherKey);
        // XOR undoes itself, so the same call scrambles and unscrambles. The key starts over after
        // 63 characters: byte 65 meets key character 2.
        for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] ^ key[i % 63]);
        return text;
    }

    testing_support::TestEngine test;
    CountingStore* store = nullptr;
};

// A file written by hand from the format reads into typed values, and the
// store writes the same bytes back.
TEST_F(Settings, TheFileFormatRoundTripsByteForByte) {
    // Each entry has four typed fields with exactly one filled. The order of the keys, the ".0" of
    // 50.0, the escaped quotes and newline and the unescaped Chinese characters all matter, since
    // the saved file is compared byte for byte.
    const std::string plain =
        R"({"ActiveSlot":{"Int":2,"Float":null,"String":null,"Bool":null},)"
        R"("MusicVolume":{"Int":null,"Float":0.35,"String":null,"Bool":null},)"
        R"("CameraZoom":{"Int":null,"Float":50.0,"String":null,"Bool":null},)"
        R"("Language":{"Int":null,"Float":null,"String":"zh-Hans \"简体\"\n","Bool":null},)"
        R"("CloudSaveDisabled":{"Int":null,"Float":null,"String":null,"Bool":true}})";
    WriteFile(Scramble(plain));
    RunTask(test.engine, SavedSettings::Init());
    EXPECT_EQ(SavedSettings::GetInt("ActiveSlot"), 2);
    EXPECT_FLOAT_EQ(SavedSettings::GetFloat("MusicVolume"), 0.35f);
    EXPECT_FLOAT_EQ(SavedSettings::GetFloat("CameraZoom"), 50.0f);
    EXPECT_EQ(SavedSettings::GetString("Language"), "zh-Hans \"简体\"\n");
    EXPECT_TRUE(SavedSettings::GetBool("CloudSaveDisabled"));
    EXPECT_TRUE(SavedSettings::SaveRequired()) << "the first game save rewrites the file";
    RunTask(test.engine, SavedSettings::SaveAsync());
    EXPECT_EQ(File(), Scramble(plain));
    struct stat info {};
    ASSERT_EQ(::stat(FilePath().c_str(), &info), 0);
    // The mask keeps only the permission bits; 0600 lets the owner read and write and gives
    // everyone else nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file holds the player's login ids";
    EXPECT_FALSE(SavedSettings::SaveRequired());
    RunTask(test.engine, SavedSettings::SaveAsync());
    // The one write is the first SaveAsync; the file written by hand is not counted.
    EXPECT_EQ(store->writes, 1) << "nothing changed, nothing written";
}

// Each getter reads only its own type; another type under the key, an empty
// text or a missing key give the default.
TEST_F(Settings, TypedReadsFallBackToTheirDefaults) {
    SavedSettings::SetInt("slot", 3);
    EXPECT_EQ(SavedSettings::GetString("slot", "none"), "none");
    // The failed read as text left the number in place.
    EXPECT_EQ(SavedSettings::GetInt("slot", 9), 3);
    SavedSettings::SetString("slot", "three");
    EXPECT_EQ(SavedSettings::GetInt("slot", 9), 9) << "a new type replaces the old value whole";
    EXPECT_EQ(SavedSettings::GetString("slot"), "three");
    SavedSettings::SetString("empty", "");
    EXPECT_EQ(SavedSettings::GetString("empty", "fallback"), "fallback");
    // The empty text is stored as a value, even though GetString answers with the fallback.
    EXPECT_TRUE(SavedSettings::HasKey("empty"));
    EXPECT_FALSE(SavedSettings::GetBool("missing"));
    EXPECT_FLOAT_EQ(SavedSettings::GetFloat("missing", 0.5f), 0.5f);
    // Saving first clears SaveRequired, so the flag seen below can come only from DeleteKey.
    RunTask(test.engine, SavedSettings::SaveAsync());
    SavedSettings::DeleteKey("never there");
    EXPECT_TRUE(SavedSettings::SaveRequired()) << "deleting a missing key still rewrites the file";
    testing_support::LogCapture log;
    // These two bytes are not valid UTF-8, which JSON text has to be.
    SavedSettings::SetString("bad", std::string("\xff\xfe", 2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not store preference value"));
    EXPECT_FALSE(SavedSettings::HasKey("bad")) << "a text the file cannot hold is refused";
}

// Changes within the wait of one delayed write land in that write; a second
// request meanwhile adds none.
TEST_F(Settings, ChangesCoalesceIntoOneDelayedWrite) {
    // Asked for before any value is set: the write takes the values as they stand when the wait
    // ends, not when it was requested.
    SavedSettings::Save();
    SavedSettings::SetInt("a", 1);
    test.engine.StepSeconds(0.2);
    SavedSettings::SetInt("b", 2);
    SavedSettings::Save();
    SavedSettings::SetBool("c", true);
    // Now 0.45 s after the first request and still no write. The next step reaches 0.65 s, and the
    // one write must fall in between.
    test.engine.StepSeconds(0.25);
    EXPECT_EQ(store->writes, 0);
    test.engine.StepSeconds(0.2);
    EXPECT_EQ(store->writes, 1);
    SavedSettings::Entries read;
    std::string error;
    ASSERT_TRUE(SavedSettings::Decode(File(), SavedSettings::CipherKey(), read, error)) << error;
    // All three keys are in the file, including "c", which was set after the second request.
    EXPECT_EQ(read.size(), 3u);
    // Long enough for a write of the second request's own to show up.
    test.engine.StepSeconds(1);
    EXPECT_EQ(store->writes, 1);
}

// A file that cannot be read starts the settings from their defaults and is
// kept as ".bad" before anything replaces it; an empty one is just no
// settings.
TEST_F(Settings, ADamagedFileGivesDefaultsAndIsKeptAside) {
    struct Case {
        const char* name;
        std::string bytes;
        // Whether the same bytes must turn up again in the ".bad" file.
        bool kept;
    };
    // Balanced brackets 5000 levels deep, on which a parser that recurses without a limit could
    // exhaust the stack.
    std::string deep = Scramble(std::string(5000, '[') + std::string(5000, ']'));
    // 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits instead of refused.
    // The huge case is one byte over the limit.
    for (const Case& c : {Case{"garbage", "\x01\x02 not settings", true},
                          Case{"other key", Scramble("{}").replace(0, 1, "x"), true},
                          Case{"wrong shape", Scramble(R"({"ActiveSlot":{"Int":"two"}})"), true},
                          Case{"int out of range", Scramble(R"({"ActiveSlot":{"Int":4294967296}})"), true},
                          Case{"deep nesting", deep, true},
                          Case{"huge", std::string(SavedSettings::MaxFileBytes + 1, 'x'), true},
                          Case{"empty", "", false}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Clears the copy left by the case before, so that one found below belongs to this case.
        engine::FileSystem::Remove(FilePath() + ".bad", error);
        // If Init kept old values in memory, the read below would give 1 and not the default 7.
        SavedSettings::SetInt("ActiveSlot", 1);
        WriteFile(c.bytes);
        RunTask(test.engine, SavedSettings::Init());
        EXPECT_EQ(SavedSettings::GetInt("ActiveSlot", 7), 7);
        std::string kept;
        // True only if the copy exists and matches byte for byte; for the empty file it has to be
        // false.
        EXPECT_EQ(engine::FileSystem::ReadAll(FilePath() + ".bad", kept, error) && kept == c.bytes, c.kept);
        RunTask(test.engine, SavedSettings::SaveAsync());
        SavedSettings::Entries entries;
        // After the next save the main file can be decoded again, whatever was in it before.
        EXPECT_TRUE(SavedSettings::Decode(File(), SavedSettings::CipherKey(), entries, error)) << error;
    }
}

// A write that fails leaves the store dirty, so the next save writes it.
TEST_F(Settings, AFailedWriteIsTriedAgain) {
    testing_support::TempFolder other;
    // An ordinary file stands where the store expects its folder, so nothing can be created below
    // it.
    std::string blocked = other.File("not-a-folder");
    std::string error;
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(blocked, "a file where the data folder should be", error));
    SaveLoadSystem::SetPlatformSaveLoad(std::make_unique<SaveLoadFileSystem>(blocked));
    SavedSettings::SetInt("ActiveSlot", 4);
    testing_support::LogCapture log;
    // The failure is logged and does not come out of the task.
    RunTask(test.engine, SavedSettings::SaveAsync());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to write settings file: "));
    EXPECT_TRUE(SavedSettings::SaveRequired());

    // No value changes between the two saves, so the second one writes only because the settings
    // stayed dirty.
    SaveLoadSystem::SetPlatformSaveLoad(std::make_unique<SaveLoadFileSystem>(test.data.Path()));
    RunTask(test.engine, SavedSettings::SaveAsync());
    EXPECT_FALSE(SavedSettings::SaveRequired());
    // Loads from disk again, so the 4 must come from the file and not from memory.
    RunTask(test.engine, SavedSettings::Init());
    EXPECT_EQ(SavedSettings::GetInt("ActiveSlot"), 4);
}

}  // namespace
