#pragma once

#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Files under the data folder. Writes are whole or nothing: the bytes go to a
// temporary file beside the target, are flushed to disk, and the temporary
// file is renamed over the target, so a crash or a full disk leaves the
// previous file as it was. Every operation reports failure with a reason.
class FileSystem {
public:
    static constexpr std::string_view TemporarySuffix = ".tmp~";

    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static bool CreateDirectories(const std::string& path, std::string& error);
    static bool ReadAll(const std::string& path, std::string& out, std::string& error);
    // `permissions` are the new file's mode bits (less the process's umask);
    // files that hold a player's identity are written owner-only (0600).
    static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string& error,
                            unsigned permissions = 0644);
    static bool CopyAtomic(const std::string& from, const std::string& to, std::string& error);
    static bool Remove(const std::string& path, std::string& error);
    // Plain file names (not paths) directly in the folder, sorted.
    static bool ListFiles(const std::string& folder, std::vector<std::string>& names, std::string& error);

    // Whether `path`, with every link among its existing parts followed,
    // still lies inside `root` (itself resolved first, so a data folder that
    // is a link is fine). Otherwise `error` names the path and where it leads.
    static bool StaysInside(const std::string& root, const std::string& path, std::string& error);
    // Deletes the temporary files that killed writes left directly in the
    // folder: only names of WriteAtomic's own pattern, of a process that is
    // gone (or of this one from before it started). `removed` counts them.
    static bool RemoveStaleTemporaryFiles(const std::string& folder, int& removed, std::string& error);

    // Test hook: when set, WriteAtomic stops after writing the temporary file
    // and before the rename, as a crash would.
    static void SetInterruptBeforeRename(bool interrupt);

    enum class WriteStep { Opened, Written, Renamed };
    // Test hook: told of each step of every WriteAtomic, with the final
    // path, so that a test can end the process at an exact point of a save.
    static void SetWriteObserver(std::function<void(WriteStep step, const std::string& path)> observer);
};

}  // namespace engine
