/*
 * Keeps saved games as files and answers each call through the scheduler. The public calls do
 * their file work at once, then pass a reply to Answer, which posts or delays it and hands it the
 * status forced by a fault. Opening picks the newest copy and returns a handle whose open flag and
 * save time the later calls rely on: reading, committing and deleting refuse a handle that is not
 * open, and a commit dates itself after the time in the handle. Open, commit and delete consult
 * the faults before touching files, so a forced failure changes nothing on disk.
 */
#include "Engine/Online/LocalSavedGamesService.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <chrono>
#include <memory>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/IO/FileSystem.h"

namespace engine {

namespace {

constexpr const char* CopySuffix = ".sg";
// WriteCopy puts this on the first line and Decode demands it there exactly, so changing it makes
// the copies already stored unreadable.
constexpr const char* Magic = "TTSG 1";

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The answer is taken by value so that the coroutine keeps it alive while it waits. The wait is
// cut to whole milliseconds: 0.25 seconds gives 250.
Task<> AnswerLater(double seconds, std::function<void()> answer) {
    co_await DelayRealtime{static_cast<int>(seconds * 1000)};
    answer();
}

}  // namespace

LocalSavedGamesService::LocalSavedGamesService(std::string root, std::string account, std::string device)
    : _folder(std::move(root) + "/" + account), _device(std::move(device)) {
    // Both names become parts of paths, so they are checked before any file is touched. The device
    // is checked through the member, since the parameter has been moved from.
    if (!IsValidName(account) || !IsValidName(_device)) {
        throw std::invalid_argument("saved games: account \"" + account + "\" or device \"" + _device +
                                    "\" is not a plain name");
    }
}

bool LocalSavedGamesService::IsValidName(const std::string& name) {
    // Refusing a leading dot keeps out "." and "..". With "/" and "@" refused below, a name can
    // neither leave the folder nor blur the border between game and device in a file name.
    if (name.empty() || name.size() > MaxNameLength || name[0] == '.') return false;
    // The unsigned parameter is needed because isalnum is undefined for negative values other than
    // EOF.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
}

std::int64_t LocalSavedGamesService::NowMs() {
    using namespace std::chrono;
    // Wall-clock time, so that copies saved by different runs can be compared. It can jump back,
    // which CommitUpdate allows for.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The call's enum value is the index, so _faults needs an entry for each value of SavedGameCall.
void LocalSavedGamesService::SetFault(SavedGameCall call, Fault fault) { _faults[static_cast<int>(call)] = fault; }

void LocalSavedGamesService::ClearFaults() { _faults.fill(Fault{}); }

// Lets a call learn, before it changes files, that Answer is going to force a failure. Listing and
// reading change nothing and so do not ask.
std::optional<SavedGameStatus> LocalSavedGamesService::Failing(SavedGameCall call) const {
    SavedGameStatus status = _faults[static_cast<int>(call)].status;
    if (status == SavedGameStatus::Success) return std::nullopt;
    return status;
}

// Answers never run inside the call: the platform's do not either, and
// callers must not come to rely on it.
void LocalSavedGamesService::Answer(SavedGameCall call, std::function<void(SavedGameStatus)> reply) {
    const Fault& fault = _faults[static_cast<int>(call)];
    SavedGameStatus forced = fault.status;
    // The forced status is copied now, so clearing or changing the fault later does not alter
    // answers already on their way.
    auto answer = [reply, forced] { reply(forced); };
    // With answers at 0 nothing is scheduled and the caller waits forever; with 2 the same reply
    // runs twice, so a reply must not use up what it captured.
    for (int i = 0; i < fault.answers; ++i) {
        if (fault.delaySeconds > 0) {
            Scheduler::Current().Start(AnswerLater(fault.delaySeconds, answer));
        } else {
            Scheduler::Current().Post(answer);
        }
    }
}

std::string LocalSavedGamesService::CopyFile(const std::string& name, const std::string& device) const {
    return name + "@" + device + CopySuffix;
}

// "TTSG 1", the time saved in ms, the description's length, one per line,
// then the description and the bytes.
bool LocalSavedGamesService::Decode(const std::string& raw, Copy& copy) {
    std::size_t first = raw.find('\n');
    if (first == std::string::npos || raw.compare(0, first, Magic) != 0) return false;
    std::size_t second = raw.find('\n', first + 1);
    std::size_t third = second == std::string::npos ? std::string::npos : raw.find('\n', second + 1);
    if (third == std::string::npos) return false;
    try {
        copy.modifiedMs = std::stoll(raw.substr(first + 1, second - first - 1));
        std::size_t length = std::stoull(raw.substr(second + 1, third - second - 1));
        // A description longer than what follows the header means a damaged or cut-off file.
        if (length > raw.size() - third - 1) return false;
        copy.description = raw.substr(third + 1, length);
        // Numbers that cannot be parsed or do not fit make stoll and stoull throw, which counts as
        // a bad copy too.
        copy.bytes = raw.substr(third + 1 + length);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool LocalSavedGamesService::ReadCopies(const std::string& name, std::vector<Copy>& copies, std::string& error) const {
    copies.clear();
    // Before the first write there is no folder; that means no copies, not an error.
    if (!FileSystem::IsDirectory(_folder)) return true;
    std::vector<std::string> files;
    if (!FileSystem::ListFiles(_folder, files, error)) return false;
    std::string prefix = name + "@";
    for (const auto& file : files) {
        // The "@" in the prefix keeps game "a" from matching the files of game "ab".
        if (file.rfind(prefix, 0) != 0 || !EndsWith(file, CopySuffix)) continue;
        std::string raw;
        if (!FileSystem::ReadAll(_folder + "/" + file, raw, error)) return false;
        Copy copy;
        // One unreadable copy fails the whole read, so a damaged file is never passed over in
        // favour of an older copy.
        if (!Decode(raw, copy)) {
            error = _folder + "/" + file + " is not a saved-game copy";
            return false;
        }
        copy.file = file;
        // What lies between prefix and suffix is the device: "AutoSave_0.dat@phone-a.sg" has 25
        // characters, less 15 and 3 leaves the 7 of "phone-a".
        copy.device = file.substr(prefix.size(), file.size() - prefix.size() - std::string(CopySuffix).size());
        copies.push_back(std::move(copy));
    }
    return true;
}

bool LocalSavedGamesService::WriteCopy(const Copy& copy, std::string& error) const {
    std::string raw = std::string(Magic) + "\n" + std::to_string(copy.modifiedMs) + "\n" +
                      std::to_string(copy.description.size()) + "\n" + copy.description + copy.bytes;
    // The folder is created on demand, and a failure there skips the write and leaves its error
    // for the caller.
    return FileSystem::CreateDirectories(_folder, error) &&
           FileSystem::WriteAtomic(_folder + "/" + copy.file, raw, error, 0600);
}

bool LocalSavedGamesService::PlantCopy(const std::string& name, const std::string& device, const std::string& bytes,
                                       std::int64_t modifiedMs, std::string& error) {
    if (!IsValidName(name) || !IsValidName(device)) return error = "not a plain name", false;
    // Planting for a device that already has a copy of this game replaces that copy, as the file
    // name is the same.
    Copy copy{CopyFile(name, device), device, modifiedMs, "planted", bytes};
    return WriteCopy(copy, error);
}

void LocalSavedGamesService::FetchAllSavedGames(SavedGameDataSource, ListCallback done) {
    std::vector<SavedGame> games;
    SavedGameStatus status = SavedGameStatus::Success;
    std::vector<std::string> files;
    std::string error;
    if (FileSystem::IsDirectory(_folder) && !FileSystem::ListFiles(_folder, files, error)) {
        Log::Warning("Saved games could not be listed: " + error);
        status = SavedGameStatus::InternalError;
    }
    std::set<std::string> seen;
    for (const auto& file : files) {
        std::size_t at = file.rfind('@');
        if (at == std::string::npos || !EndsWith(file, CopySuffix)) continue;
        std::string name = file.substr(0, at);
        // Copies from several devices share one game name, so only the first adds an entry.
        // Entries are not open and carry no description or time; a game must be opened before it
        // can be read.
        if (seen.insert(name).second) games.push_back(SavedGame{name, {}, 0, false});
    }
    // These names are added unchecked and may repeat a stored game or be names that opening
    // refuses.
    for (const auto& name : extraListedNames) games.push_back(SavedGame{name, {}, 0, false});
    Answer(SavedGameCall::List, [done, status, games](SavedGameStatus forced) {
        if (forced != SavedGameStatus::Success) return done(forced, {});
        done(status, status == SavedGameStatus::Success ? games : std::vector<SavedGame>{});
    });
}

// A game without copies opens successfully with time 0 and no description, and no file appears
// until a commit. Under any policy but UseMostRecentlySaved, several copies give
// ConflictUnresolved and all stay on disk.
void LocalSavedGamesService::OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource,
                                                                 SavedGameConflictPolicy policy, OpenCallback done) {
    SavedGameStatus status = SavedGameStatus::Success;
    SavedGame game{name, {}, 0, true};
    std::vector<Copy> copies;
    std::string error;
    if (!IsValidName(name)) {
        status = SavedGameStatus::BadName;
    } else if (Failing(SavedGameCall::Open)) {
        // A failing open settles no conflict.
    } else if (!ReadCopies(name, copies, error)) {
        Log::Warning("Saved game " + name + " could not be opened: " + error);
        status = SavedGameStatus::InternalError;
    } else if (copies.size() > 1 && policy != SavedGameConflictPolicy::UseMostRecentlySaved) {
        status = SavedGameStatus::ConflictUnresolved;
    } else if (!copies.empty()) {
        // The newest copy wins; the copies it beat go, so the conflict is settled for good.
        auto newest = std::max_element(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
            // Equal times are decided by device name, so the choice does not depend on listing
            // order: at the same time "phone-b" beats "phone-a". ReadBinaryData must order copies
            // the same way, or it could return other bytes than were opened.
            return a.modifiedMs != b.modifiedMs ? a.modifiedMs < b.modifiedMs : a.device < b.device;
        });
        game.description = newest->description;
        game.modifiedMs = newest->modifiedMs;
        for (const auto& copy : copies) {
            // A copy that cannot be removed costs only a warning; the open still succeeds with the
            // newest one.
            if (copy.file != newest->file && !FileSystem::Remove(_folder + "/" + copy.file, error)) {
                Log::Warning("An outdated copy of saved game " + name + " stays: " + error);
            }
        }
    }
    // A handle from a failed open is refused by the later calls with NotOpen.
    if (status != SavedGameStatus::Success) game.open = false;
    Answer(SavedGameCall::Open, [done, status, game](SavedGameStatus forced) {
        if (forced != SavedGameStatus::Success) return done(forced, SavedGame{game.name, {}, 0, false});
        done(status, game);
    });
}

// The handle holds no content, so the copies are read from disk again. A game with none yet
// succeeds with empty bytes.
void LocalSavedGamesService::ReadBinaryData(const SavedGame& game, ReadCallback done) {
    SavedGameStatus status = SavedGameStatus::Success;
    std::string bytes;
    std::vector<Copy> copies;
    std::string error;
    if (!game.open) {
        status = SavedGameStatus::NotOpen;
    } else if (!IsValidName(game.name)) {
        status = SavedGameStatus::BadName;
    } else if (!ReadCopies(game.name, copies, error)) {
        Log::Warning("Saved game " + game.name + " could not be read: " + error);
        status = SavedGameStatus::InternalError;
    } else if (!copies.empty()) {
        auto newest = std::max_element(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
            return a.modifiedMs != b.modifiedMs ? a.modifiedMs < b.modifiedMs : a.device < b.device;
        });
        bytes = std::move(newest->bytes);
    }
    // Answer copies the reply around, and sharing the string spares copying a whole save each
    // time. It is not moved out below, as a second answer needs the same bytes.
    auto shared = std::make_shared<std::string>(std::move(bytes));
    Answer(SavedGameCall::Read, [done, status, shared](SavedGameStatus forced) {
        if (forced != SavedGameStatus::Success) return done(forced, {});
        done(status, status == SavedGameStatus::Success ? *shared : std::string());
    });
}

// Writes only this device's file; a copy another device saved since the open stays and meets this
// one as a conflict at the next open. The time is the clock or one past the handle's, whichever is
// later: with the clock at 5000 and the handle at 9000, the copy gets 9001.
void LocalSavedGamesService::CommitUpdate(const SavedGame& game, const std::string& description, std::string bytes,
                                          CommitCallback done) {
    SavedGameStatus status = SavedGameStatus::Success;
    SavedGame committed = game;
    if (!game.open) {
        status = SavedGameStatus::NotOpen;
    } else if (!IsValidName(game.name)) {
        // Reached with a forced failure, this chain ends without writing, and the answered handle
        // is the one passed in, still open.
        status = SavedGameStatus::BadName;
    } else if (!Failing(SavedGameCall::Commit)) {
        if (beforeCommitWrite) beforeCommitWrite();
        // Later than every copy the open saw, so this commit wins the next open.
        Copy copy{CopyFile(game.name, _device), _device, std::max(NowMs(), game.modifiedMs + 1), description,
                  std::move(bytes)};
        std::string error;
        if (!WriteCopy(copy, error)) {
            Log::Warning("Saved game " + game.name + " could not be written: " + error);
            status = SavedGameStatus::InternalError;
        }
        committed.description = description;
        committed.modifiedMs = copy.modifiedMs;
        // The answered handle is closed, so further changes need a new open.
        committed.open = false;
    }
    Answer(SavedGameCall::Commit, [done, status, committed](SavedGameStatus forced) {
        done(forced != SavedGameStatus::Success ? forced : status, committed);
    });
}

// Removes the copies of all devices, since one left behind would bring the game back at the next
// listing. A game without copies counts as deleted.
void LocalSavedGamesService::Delete(const SavedGame& game, DeleteCallback done) {
    SavedGameStatus status = SavedGameStatus::Success;
    std::vector<Copy> copies;
    std::string error;
    if (!game.open) {
        status = SavedGameStatus::NotOpen;
    } else if (Failing(SavedGameCall::Delete)) {
        // Failing deletes leave the game as it is.
    } else if (!ReadCopies(game.name, copies, error)) {
        status = SavedGameStatus::InternalError;
    } else {
        for (const auto& copy : copies) {
            // One failed removal does not stop the others, but the call then reports
            // InternalError.
            if (!FileSystem::Remove(_folder + "/" + copy.file, error)) status = SavedGameStatus::InternalError;
        }
    }
    if (status == SavedGameStatus::InternalError) Log::Warning("Saved game " + game.name + " not deleted: " + error);
    Answer(SavedGameCall::Delete, [done, status](SavedGameStatus forced) {
        done(forced != SavedGameStatus::Success ? forced : status);
    });
}

}  // namespace engine
