/*
 * Exercises the plain file store end to end on a temporary folder: slots and their backups, legacy
 * files, paintings, the settings file, and the clean-up a store does when it is constructed. The
 * fixture stands in for the game through GameAccess callbacks: `inventory` feeds the next save,
 * while `applied`, `legacyInventory` and `resets` record what the store hands back. Tests compare
 * those lists with the bytes on disk, often planting files behind the store's back. Interrupted
 * writes are produced with a switch in FileSystem that stops a write before its rename, and it has
 * to be turned off again before the same process can finish a write.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Engine/IO/FileSystem.h"
#include "Scripts/saving/SaveLoadFileSystem.h"
#include "Tests/Support/RunTask.h"
#include "Tests/Support/TestEngine.h"

using testing_support::RunTask;
namespace fs = std::filesystem;

namespace {

// The read error is dropped, so a failed read shows only in the bytes the caller compares.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    std::string error;
    engine::FileSystem::ReadAll(path, bytes, error);
    return bytes;
}

// Puts bytes straight under the final name without going through the store, so a test can plant
// broken, legacy or foreign files. A failure to open the file is not reported, and missing folders
// are not created.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class SaveLoadFileSystemTest : public ::testing::Test {
protected:
    SaveLoadFileSystemTest() : store(folder.Path(), Access()) {}

    SaveLoadFileSystem::GameAccess Access() {
        SaveLoadFileSystem::GameAccess access;
        // Reads `inventory` at the moment of the save, so a test changes what the next save holds
        // by assigning the member first.
        access.buildRecord = [this] {
            SaveData record;
            record.InventoryJson = inventory;
            record.DialogueJson = R"({"Variable":{"DayNumber":3}})";
            return record;
        };
        // Keeps the optional as it came, so a load that applied an empty record would still add an
        // entry and could be told from one that applied nothing.
        access.applyRecord = [this](std::optional<SaveData> record) -> engine::Task<> {
            applied.push_back(record);
            co_return;
        };
        access.applyLegacyInventory = [this](std::optional<std::string> half) { legacyInventory.push_back(half); };
        access.applyLegacyConversations = [](std::optional<std::string>) {};
        access.resetBackendSlot = [this](int slot) { resets.push_back(slot); };
        return access;
    }

    // Members are destroyed in reverse order, so the store goes before the folder it writes to and
    // the engine its tasks ran on.
    testing_support::TestEngine test;
    testing_support::TempFolder folder;
    SaveLoadFileSystem store;
    std::string inventory = R"({"items":[]})";
    std::vector<std::optional<SaveData>> applied;
    std::vector<std::optional<std::string>> legacyInventory;
    std::vector<int> resets;
};

TEST_F(SaveLoadFileSystemTest, ABackupIsAByteCopyOfTheCurrentSave) {
    RunTask(test.engine, store.SaveToSlot(2, std::string("Day-07")));
    std::string current = ReadFile(folder.File("AutoSave_2.dat"));
    EXPECT_EQ(ReadFile(folder.File("Day-07_2.dat")), current);
    // Since the backup is a byte copy, Day-07_2.dat also carries the name AutoSave_2.dat inside.
    EXPECT_NE(current.find("\"Name\":\"AutoSave_2.dat\""), std::string::npos);

    // An empty backup name counts as no backup: only the current save appears in the slot.
    RunTask(test.engine, store.SaveToSlot(3, std::string()));
    EXPECT_EQ(RunTask(test.engine, store.FindSavesInSlot(3)), (std::vector<std::string>{"AutoSave"}));
}

TEST_F(SaveLoadFileSystemTest, ListingRestoreAndDeleteKeepToTheirSlot) {
    RunTask(test.engine, store.SaveToSlot(1, std::string("Day-04")));
    inventory = R"({"items":["day three"]})";
    RunTask(test.engine, store.SaveToSlot(1, std::string("Day-03")));
    RunTask(test.engine, store.SaveToSlot(0, std::nullopt));
    // Slot 11 is here because its file name also ends in "1.dat"; matching slot 1 loosely would
    // list or delete it too.
    RunTask(test.engine, store.SaveToSlot(11, std::nullopt));
    WriteFile(folder.File("inventory_1.dat"), "{}");

    // Day-04 was saved before Day-03, so this order comes from the names and not from the time of
    // saving. The legacy inventory_1.dat is not listed.
    EXPECT_EQ(RunTask(test.engine, store.FindSavesInSlot(1)), (std::vector<std::string>{"AutoSave", "Day-03", "Day-04"}));

    // Restoring Day-04 brings back the older inventory.
    RunTask(test.engine, store.RestoreBackupInSlot(1, "Day-04"));
    EXPECT_EQ(ReadFile(folder.File("AutoSave_1.dat")), ReadFile(folder.File("Day-04_1.dat")));
    std::string before = ReadFile(folder.File("AutoSave_1.dat"));
    testing_support::LogCapture log;
    // Restoring a backup that does not exist is a quiet no-op: nothing is thrown, the current save
    // keeps its bytes and nothing is logged.
    RunTask(test.engine, store.RestoreBackupInSlot(1, "Day-99"));
    EXPECT_EQ(ReadFile(folder.File("AutoSave_1.dat")), before);
    EXPECT_TRUE(log.Entries().empty());

    // In this store a delete empties the slot, backups and the legacy file included; otherwise the
    // slot would still report data. The account store, by contrast, keeps its backups.
    RunTask(test.engine, store.DeleteSaveInSlot(1));
    EXPECT_FALSE(RunTask(test.engine, store.HasDataInSlot(1)));
    EXPECT_TRUE(RunTask(test.engine, store.FindSavesInSlot(1)).empty());
    EXPECT_TRUE(RunTask(test.engine, store.HasDataInSlot(0)));
    EXPECT_TRUE(RunTask(test.engine, store.HasDataInSlot(11)));
    // One entry in all: the backend slot is reset by the delete, not by the saves or restores
    // before it.
    EXPECT_EQ(resets, (std::vector<int>{1}));
}

TEST_F(SaveLoadFileSystemTest, LoadingAppliesTheRecordOrFailsLoudly) {
    RunTask(test.engine, store.SaveToSlot(0, std::nullopt));
    RunTask(test.engine, store.LoadSaveData(0));
    ASSERT_EQ(applied.size(), 1u);
    ASSERT_TRUE(applied[0].has_value());
    EXPECT_EQ(applied[0]->InventoryJson, inventory);

    // The JSON breaks off after a key, as a file cut short would.
    WriteFile(folder.File("AutoSave_5.dat"), "{\"Name\": \"AutoSave_5.dat\", \"InventoryJson\": ");
    EXPECT_THROW(RunTask(test.engine, store.LoadSaveData(5)), std::runtime_error);
    // The explicit length of 4 is needed because the third byte is zero, where a plain C string
    // would end.
    WriteFile(folder.File("AutoSave_6.dat"), std::string("\xff\xfe\x00\x01", 4));
    EXPECT_THROW(RunTask(test.engine, store.LoadSaveData(6)), std::runtime_error);
    // Still the one entry from slot 0: a load that fails must not call applyRecord at all, not
    // even with an empty record.
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(SaveLoadFileSystemTest, ALegacySlotHasDataListsNothingAndLoadsThroughTheLegacyReader) {
    WriteFile(folder.File("inventory_4.dat"), R"({"legacy":true})");
    EXPECT_TRUE(RunTask(test.engine, store.HasDataInSlot(4)));
    EXPECT_TRUE(RunTask(test.engine, store.FindSavesInSlot(4)).empty());
    RunTask(test.engine, store.LoadSaveData(4));
    // The legacy path bypasses applyRecord; the file's text goes unchanged to applyLegacyInventory
    // instead.
    EXPECT_TRUE(applied.empty());
    ASSERT_EQ(legacyInventory.size(), 1u);
    EXPECT_EQ(legacyInventory[0], R"({"legacy":true})");
}

TEST_F(SaveLoadFileSystemTest, AnInterruptedSaveLeavesThePreviousSaveReadable) {
    RunTask(test.engine, store.SaveToSlot(0, std::nullopt));
    std::string before = ReadFile(folder.File("AutoSave_0.dat"));
    inventory = R"({"items":["newer"]})";
    // The switch is static and would break every later atomic write in this process. EXPECT_THROW
    // lets the test go on after a failed check, so the line that turns it off is still reached.
    engine::FileSystem::SetInterruptBeforeRename(true);
    EXPECT_THROW(RunTask(test.engine, store.SaveToSlot(0, std::string("Day-02"))), std::runtime_error);
    engine::FileSystem::SetInterruptBeforeRename(false);
    EXPECT_EQ(ReadFile(folder.File("AutoSave_0.dat")), before);
    // The failed save must not leave a backup either, since that would be a Day-02 without a
    // finished save behind it.
    EXPECT_FALSE(engine::FileSystem::Exists(folder.File("Day-02_0.dat")));
    RunTask(test.engine, store.LoadSaveData(0));
    ASSERT_EQ(applied.size(), 1u);
    // Compared with the literal first inventory, because `inventory` already holds the newer one
    // that never landed.
    EXPECT_EQ(applied[0]->InventoryJson, R"({"items":[]})");
    // What the interrupted write left behind goes with the slot.
    RunTask(test.engine, store.DeleteSaveInSlot(0));
    std::vector<std::string> left;
    std::string error;
    engine::FileSystem::ListFiles(folder.Path(), left, error);
    EXPECT_TRUE(left.empty());
}

TEST_F(SaveLoadFileSystemTest, PaintingsAndTheirKeys) {
    int completed = 0;
    // The bytes begin with one outside ASCII, so the round trip below also shows that the data is
    // not treated as text. The callback counts completions and must run exactly once for a
    // successful save.
    RunTask(test.engine, store.SavePainting("mountainView", "\x89PNG-bytes", [&] { ++completed; }));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(engine::FileSystem::Exists(folder.File("SavedPaintings/mountainView.png")));
    EXPECT_EQ(RunTask(test.engine, store.LoadSavedPainting("mountainView")), "\x89PNG-bytes");

    testing_support::LogCapture log;
    // A painting that was never saved is an ordinary case, answered with an empty optional and a
    // single warning, whereas a key that is not a plain name throws.
    EXPECT_FALSE(RunTask(test.engine, store.LoadSavedPainting("neverPainted")).has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    EXPECT_THROW(RunTask(test.engine, store.SavePainting("../../escape", "x", [&] { ++completed; })),
                 std::invalid_argument);
    EXPECT_THROW(RunTask(test.engine, store.LoadSavedPainting("../AutoSave_0.dat")), std::invalid_argument);
    EXPECT_THROW(RunTask(test.engine, store.SaveToSlot(0, std::string("../Day-01"))), std::invalid_argument);
    // The refused save did not report completion, so the count is still that of the first
    // painting.
    EXPECT_EQ(completed, 1);
    // From SavedPaintings, "../../escape" climbs past the data folder into its parent, so that is
    // where a stray file would have landed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()).parent_path() / "escape.png"));
}

TEST_F(SaveLoadFileSystemTest, TheSettingsFileIsReplacedWhole) {
    // Before the first write there is no settings file, which reads as an empty optional and not
    // as an error.
    EXPECT_FALSE(RunTask(test.engine, store.ReadSettingsFile()).has_value());
    RunTask(test.engine, store.WriteSettingsFile(std::string(1000, 'a')));
    // The second content is much shorter on purpose: overwriting in place without truncating would
    // leave "short" followed by 995 letters of the first.
    RunTask(test.engine, store.WriteSettingsFile("short"));
    EXPECT_EQ(RunTask(test.engine, store.ReadSettingsFile()), "short");
}

TEST_F(SaveLoadFileSystemTest, NoLinkLeadsOutOfTheDataFolder) {
    testing_support::TempFolder outside;
    WriteFile(outside.File("AutoSave_1.dat"), R"({"Name":"AutoSave_1.dat"})");
    WriteFile(outside.File("settings"), "theirs");
    WriteFile(outside.File("mountainView.png"), "theirs");
    // Covers both ways out: a linked folder that would redirect everything inside it, and links in
    // place of single files. Each target exists and is readable, so a refusal cannot be put down
    // to a missing file.
    fs::create_directory_symlink(outside.Path(), folder.File("SavedPaintings"));
    fs::create_symlink(outside.File("AutoSave_1.dat"), folder.File("AutoSave_1.dat"));
    fs::create_symlink(outside.File("settings"), folder.File("playersettings.dat"));

    int completed = 0;
    // A plain EXPECT_THROW would accept any runtime_error; catching it here lets the message prove
    // that the link was the reason.
    try {
        RunTask(test.engine, store.SavePainting("mountainView", "\x89PNG", [&] { ++completed; }));
        ADD_FAILURE() << "a painting was written through a link";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("leads outside"), std::string::npos) << error.what();
    }
    // The completion callback must stay silent when the painting was refused.
    EXPECT_EQ(completed, 0);
    EXPECT_THROW(RunTask(test.engine, store.LoadSavedPainting("mountainView")), std::runtime_error);
    EXPECT_THROW(RunTask(test.engine, store.LoadSaveData(1)), std::runtime_error);
    EXPECT_THROW(RunTask(test.engine, store.SaveToSlot(1, std::nullopt)), std::runtime_error);
    EXPECT_THROW(RunTask(test.engine, store.WriteSettingsFile("x")), std::runtime_error);
    EXPECT_TRUE(applied.empty());
    std::vector<std::string> outsideFiles;
    std::string error;
    engine::FileSystem::ListFiles(outside.Path(), outsideFiles, error);
    // The complete listing also rules out temporary files dropped next to the targets; the reads
    // below then rule out changed content.
    EXPECT_EQ(outsideFiles, (std::vector<std::string>{"AutoSave_1.dat", "mountainView.png", "settings"}));
    EXPECT_EQ(ReadFile(outside.File("mountainView.png")), "theirs");
    EXPECT_EQ(ReadFile(outside.File("settings")), "theirs");
    EXPECT_EQ(ReadFile(outside.File("AutoSave_1.dat")), R"({"Name":"AutoSave_1.dat"})");

    // Nor does the clean-up at start follow the link.
    const std::string leftover = "mountainView.png." + std::to_string(::getpid()) + ".0.tmp~";
    WriteFile(outside.File(leftover), "theirs");
    // A day-old file under this process's id predates the process and would count as a leftover,
    // as the next test shows. Only its place behind the link spares it.
    fs::last_write_time(outside.File(leftover), fs::file_time_type::clock::now() - std::chrono::hours(24));
    // The clean-up runs in the constructor, so creating a second store on the folder is enough to
    // trigger it.
    SaveLoadFileSystem restarted(folder.Path(), Access());
    EXPECT_TRUE(fs::exists(outside.File(leftover)));

    // The data folder itself may be a link; what lies in it is inside.
    testing_support::TempFolder links;
    fs::create_directory_symlink(folder.Path(), links.File("data"));
    SaveLoadFileSystem linked(links.File("data"), Access());
    RunTask(test.engine, linked.SaveToSlot(2, std::string("Day-01")));
    RunTask(test.engine, linked.LoadSaveData(2));
    // Its callbacks append to the same `applied`, which was empty until now because every load
    // through a link had failed.
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(SaveLoadFileSystemTest, AStoreRemovesWhatKilledWritesLeftAndNothingElse) {
    // Creates the SavedPaintings folder with a finished painting that has to outlive the clean-up.
    // The null callback shows that completion is optional.
    RunTask(test.engine, store.SavePainting("mountainView", "png", nullptr));
    // A game killed between writing and renaming: the real writer in a process that is gone.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, so it changes only the child's copy of the switch and the parent's
        // writes still work.
        engine::FileSystem::SetInterruptBeforeRename(true);
        std::string error;
        // Both writes are meant to fail. The second is tried only if the first returned false, so
        // exit code 0 means that two temporary files were left, one in each folder.
        bool wrote = engine::FileSystem::WriteAtomic(folder.File("AutoSave_0.dat"), "killed", error) ||
                     engine::FileSystem::WriteAtomic(folder.File("SavedPaintings/mountainView.png"), "killed", error);
        ::_exit(wrote ? 1 : 0);
    }
    int status = 0;
    // Waiting also reaps the child. Until then its id would still belong to a zombie process, and
    // the leftovers would not be those of a process that is gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string ourPid = std::to_string(::getpid());
    // The parent serves as another process that is known to be running, so its temporary file may
    // still be in use.
    const std::string liveOther = std::to_string(::getppid());
    // Not stale, or not ours: a write of this process and one of a live process, and other names.
    const std::vector<std::string> kept = {"AutoSave_0.dat." + ourPid + ".7.tmp~", "AutoSave_0.dat." + liveOther + ".0.tmp~",
                                           "notes.tmp~", "AutoSave_0.dat.x.1.tmp~", "AutoSave_0.dat.12.tmp~",
                                           "AutoSave_0.dat.999999.1.tmp", "AutoSave_3.dat"};
    // These files get the current time, so the one under our own id is younger than this process
    // and passes for a write in progress.
    for (const auto& name : kept) WriteFile(folder.File(name), "x");
    // An earlier process that had this one's id left this before it started.
    WriteFile(folder.File("Day-02_0.dat." + ourPid + ".3.tmp~"), "x");
    // Same id as the kept file, told apart by age alone: a file older than this process cannot be
    // its own write.
    fs::last_write_time(folder.File("Day-02_0.dat." + ourPid + ".3.tmp~"),
                        fs::file_time_type::clock::now() - std::chrono::hours(24));
    std::vector<std::string> before;
    std::string error;
    engine::FileSystem::ListFiles(folder.Path(), before, error);
    // The seven kept files plus two leftovers: the child's write of AutoSave_0.dat and the aged
    // Day-02 file. The child's other leftover is in SavedPaintings, which this listing does not
    // descend into.
    ASSERT_EQ(before.size(), kept.size() + 2);

    // The capture has to exist before the store does, because the removals are logged during
    // construction.
    testing_support::LogCapture log;
    SaveLoadFileSystem started(folder.Path(), Access());
    std::vector<std::string> left;
    engine::FileSystem::ListFiles(folder.Path(), left, error);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    engine::FileSystem::ListFiles(folder.File("SavedPaintings"), left, error);
    // The finished painting stays and only the temporary file beside it goes.
    EXPECT_EQ(left, std::vector<std::string>{"mountainView.png"});
    // Removals are counted per folder: two in the data folder here, one in SavedPaintings on the
    // next line.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Removed 2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Removed 1"));
}

}  // namespace
