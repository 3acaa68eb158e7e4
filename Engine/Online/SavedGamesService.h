#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// How a saved-games request ended. The names (SavedGameStatusName) are the
// ones the logs show.
enum class SavedGameStatus {
    Success,
    TimedOut,
    NetworkError,
    InternalError,
    NotAuthenticated,
    NotOpen,
    BadName,
    ConflictUnresolved,
};
const char* SavedGameStatusName(SavedGameStatus status);

enum class SavedGameDataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class SavedGameConflictPolicy { UseMostRecentlySaved, UseLongestPlaytime, Manual };
enum class SavedGameCall { List, Open, Read, Commit, Delete };

// One saved game as the service names it. Read, commit and delete need a
// game that an open handed out.
struct SavedGame {
    std::string name;
    std::string description;
    std::int64_t modifiedMs = 0;
    bool open = false;
};

// The phone platform's saved games of the signed-in platform account: named
// byte records that follow the account from device to device. Every call
// answers once through its callback, on the main loop, later than the call
// itself; a service that is in trouble may answer late, twice or never, so
// callers guard their waits (SavedGamesReply).
class SavedGamesService {
public:
    using ListCallback = std::function<void(SavedGameStatus, std::vector<SavedGame>)>;
    using OpenCallback = std::function<void(SavedGameStatus, SavedGame)>;
    using ReadCallback = std::function<void(SavedGameStatus, std::string)>;
    using CommitCallback = std::function<void(SavedGameStatus, SavedGame)>;
    using DeleteCallback = std::function<void(SavedGameStatus)>;

    virtual ~SavedGamesService() = default;

    virtual void FetchAllSavedGames(SavedGameDataSource source, ListCallback done) = 0;
    // A name under which nothing was saved yet opens as an empty game. When
    // copies of the game from several devices conflict, the policy picks one.
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource source,
                                                     SavedGameConflictPolicy policy, OpenCallback done) = 0;
    virtual void ReadBinaryData(const SavedGame& game, ReadCallback done) = 0;
    virtual void CommitUpdate(const SavedGame& game, const std::string& description, std::string bytes,
                              CommitCallback done) = 0;
    virtual void Delete(const SavedGame& game, DeleteCallback done) = 0;
};

}  // namespace engine
