#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Online/SavedGamesService.h"

namespace engine {

// The saved games of a phone platform account, kept on this machine: one
// folder per platform account under a root folder, one file per copy of a
// saved game and device ("AutoSave_0.dat@phone-a.sg"), each written whole.
// Two games that share the root share the account, as two devices do.
//
// It answers as the platform does: by callback, on the main loop, one frame
// or more after the call. For tests each call can be made to fail, answer
// late, answer twice or never answer, and another device's newer copy can be
// planted to conflict with this device's.
class LocalSavedGamesService : public SavedGamesService {
public:
    static constexpr std::size_t MaxNameLength = 100;

    LocalSavedGamesService(std::string root, std::string account, std::string device);

    void FetchAllSavedGames(SavedGameDataSource source, ListCallback done) override;
    void OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource source,
                                             SavedGameConflictPolicy policy, OpenCallback done) override;
    void ReadBinaryData(const SavedGame& game, ReadCallback done) override;
    void CommitUpdate(const SavedGame& game, const std::string& description, std::string bytes,
                      CommitCallback done) override;
    void Delete(const SavedGame& game, DeleteCallback done) override;

    struct Fault {
        SavedGameStatus status = SavedGameStatus::Success;  // anything else fails the call
        double delaySeconds = 0;                            // real seconds before the answer
        int answers = 1;                                    // 0: never answers; 2: answers twice
    };
    // Holds for every later call of that kind until cleared.
    void SetFault(SavedGameCall call, Fault fault);
    void ClearFaults();
    // Runs inside a commit after the checks, before the copy is written.
    std::function<void()> beforeCommitWrite;

    // Another device's copy of a game, saved at `modifiedMs`.
    bool PlantCopy(const std::string& name, const std::string& device, const std::string& bytes,
                   std::int64_t modifiedMs, std::string& error);
    // Names the listing reports besides the stored games (a platform may
    // hold games of other versions or other tools).
    std::vector<std::string> extraListedNames;

    const std::string& AccountFolder() const { return _folder; }
    // Letters, digits, ".", "-" and "_", not starting with ".", at most 100.
    static bool IsValidName(const std::string& name);
    static std::int64_t NowMs();

private:
    struct Copy {
        std::string file;
        std::string device;
        std::int64_t modifiedMs = 0;
        std::string description;
        std::string bytes;
    };

    void Answer(SavedGameCall call, std::function<void(SavedGameStatus)> reply);
    std::optional<SavedGameStatus> Failing(SavedGameCall call) const;
    std::string CopyFile(const std::string& name, const std::string& device) const;
    bool ReadCopies(const std::string& name, std::vector<Copy>& copies, std::string& error) const;
    bool WriteCopy(const Copy& copy, std::string& error) const;
    static bool Decode(const std::string& raw, Copy& copy);

    std::string _folder;
    std::string _device;
    std::array<Fault, 5> _faults{};
};

}  // namespace engine
