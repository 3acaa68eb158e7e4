/*
 * Reads, writes, lists and deletes files, and returns failures as false with a reason in the
 * caller's string. WriteAtomic is the centre: it fills a temporary file beside the target, flushes
 * it and renames it into place. The temporary name carries the writer's process id, and
 * RemoveStaleTemporaryFiles later parses that name to tell leftovers from writes that may still be
 * running. TemporaryPath and TemporaryOwner therefore have to agree on the name's form.
 */
#include "Engine/IO/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::atomic<bool> interruptBeforeRename{false};

// A static inside a function is built on first use, so it is ready whatever order the files'
// globals are set up in.
std::function<void(FileSystem::WriteStep, const std::string&)>& writeObserver() {
    static std::function<void(FileSystem::WriteStep, const std::string&)> observer;
    return observer;
}

void Observe(FileSystem::WriteStep step, const std::string& path) {
    if (writeObserver()) writeObserver()(step, path);
}

// Files this process wrote are all younger than this; an older one under its
// process id is a leftover of an earlier process that had the same id.
const fs::file_time_type processStart = fs::file_time_type::clock::now();

// "<target>.<process id>.<counter><TemporarySuffix>", one name per write.
std::string TemporaryPath(const std::string& path) {
    // For example, the first write of "save.json" by process 4242 goes to "save.json.4242.0.tmp~".
    static std::atomic<unsigned> counter{0};
    return path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) +
           std::string(FileSystem::TemporarySuffix);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a name made by TemporaryPath; none for any other name.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    if (!name.ends_with(FileSystem::TemporarySuffix)) return std::nullopt;
    name.remove_suffix(FileSystem::TemporarySuffix.size());
    // Read from the right, since the target's name may hold dots itself: "save.json.4242.0" loses
    // ".0" first, then gives 4242.
    size_t counterDot = name.rfind('.');
    if (counterDot == std::string_view::npos || !AllDigits(name.substr(counterDot + 1))) return std::nullopt;
    name = name.substr(0, counterDot);
    size_t pidDot = name.rfind('.');
    // A dot at position 0 would mean an empty target name, so ".4242.0.tmp~" is not taken for one
    // of ours.
    if (pidDot == std::string_view::npos || pidDot == 0 || !AllDigits(name.substr(pidDot + 1))) return std::nullopt;
    std::string_view digits = name.substr(pidDot + 1);
    pid_t owner = 0;
    auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), owner);
    // Digits too large for a pid_t fail here. Zero is refused too, because kill would take it as
    // the caller's own process group.
    if (code != std::errc() || end != digits.data() + digits.size() || owner <= 0) return std::nullopt;
    return owner;
}

bool IsStale(const fs::directory_entry& entry, pid_t owner) {
    // The own process is plainly alive, so kill could not tell an old file from a write in
    // progress; the file's age decides. A time that can't be read counts as not stale.
    if (owner == ::getpid()) {
        std::error_code code;
        auto written = entry.last_write_time(code);
        return !code && written < processStart;
    }
    // Signal 0 sends nothing and only checks that the process exists. Just ESRCH proves it gone:
    // EPERM means it runs under another user, and its file must stay.
    return ::kill(owner, 0) != 0 && errno == ESRCH;
}

// Resolved as far as the path exists, without a trailing separator.
std::optional<fs::path> Resolved(const std::string& path, std::error_code& code) {
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, code), code);
    if (code) return std::nullopt;
    // A trailing separator leaves an empty last part, which would match nothing in StaysInside:
    // "/data/" would then not contain "/data/a".
    if (resolved.filename().empty()) resolved = resolved.parent_path();
    return resolved;
}

std::string Reason(const std::string& what, const std::string& path, int code) {
    return what + " " + path + ": " + std::strerror(code);
}

bool WriteFully(int descriptor, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // One write may take fewer bytes than asked, so the loop goes on from where it stopped. A
        // signal's EINTR is retried; on other errors errno is left for the caller to report.
        ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

}  // namespace

void FileSystem::SetInterruptBeforeRename(bool interrupt) { interruptBeforeRename = interrupt; }

void FileSystem::SetWriteObserver(std::function<void(WriteStep step, const std::string& path)> observer) {
    writeObserver() = std::move(observer);
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code code;
    // Links are followed, and a path that can't be examined counts as missing.
    return fs::is_regular_file(path, code);
}

bool FileSystem::IsDirectory(const std::string& path) {
    std::error_code code;
    return fs::is_directory(path, code);
}

bool FileSystem::CreateDirectories(const std::string& path, std::string& error) {
    std::error_code code;
    // A folder that is already there is no error.
    fs::create_directories(path, code);
    if (code) {
        error = "could not create folder " + path + ": " + code.message();
        return false;
    }
    return true;
}

bool FileSystem::ReadAll(const std::string& path, std::string& out, std::string& error) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = Reason("could not open", path, errno);
        return false;
    }
    // Read straight into a buffer of the file's size, growing only if it grew meanwhile.
    struct stat info {};
    size_t expected = ::fstat(descriptor, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    // The spare byte lets the end of the file show without growing the buffer: for 10 bytes the
    // buffer is 11, the first read fills 10, and the next finds room and returns 0.
    std::string bytes(expected + 1, '\0');
    size_t filled = 0;
    for (;;) {
        // Also serves files that report no size: the buffer starts at 1 byte and grows to 4098.
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
        ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            // The reason is built before close, which may change errno.
            error = Reason("could not read", path, errno);
            ::close(descriptor);
            return false;
        }
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    bytes.resize(filled);
    ::close(descriptor);
    out = std::move(bytes);
    return true;
}

bool FileSystem::WriteAtomic(const std::string& path, std::string_view bytes, std::string& error,
                             unsigned permissions) {
    // A name of its own per write, so two writes of one file never share a temporary file.
    std::string temporary = TemporaryPath(path);
    int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(permissions));
    if (descriptor < 0) {
        error = Reason("could not create", temporary, errno);
        return false;
    }
    Observe(WriteStep::Opened, path);
    // The flush has to come before the rename, or a crash could leave the new name on a file whose
    // bytes never reached the disk.
    bool ok = WriteFully(descriptor, bytes) && ::fsync(descriptor) == 0;
    int writeError = errno;
    // close stands first so that it runs even after a failed write; its own failure fails the
    // whole write too.
    ok = (::close(descriptor) == 0) && ok;
    if (!ok) {
        error = Reason("could not write", path, writeError ? writeError : errno);
        ::unlink(temporary.c_str());
        return false;
    }
    Observe(WriteStep::Written, path);
    // The temporary file is left in place on purpose, just as a killed process would leave it.
    if (interruptBeforeRename) {
        error = "write of " + path + " interrupted before the rename";
        return false;
    }
    // The rename replaces the target in one step, so a reader sees the old file or the new one,
    // never a part. Both names are in one folder, as a rename can't cross file systems.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason("could not replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    Observe(WriteStep::Renamed, path);
    return true;
}

bool FileSystem::CopyAtomic(const std::string& from, const std::string& to, std::string& error) {
    std::string bytes;
    // The source is read whole into memory first, so a failed read leaves the target untouched.
    // The copy gets WriteAtomic's default permissions.
    return ReadAll(from, bytes, error) && WriteAtomic(to, bytes, error);
}

bool FileSystem::Remove(const std::string& path, std::string& error) {
    std::error_code code;
    // Deleting a file that does not exist succeeds.
    fs::remove(path, code);
    if (code) {
        error = "could not delete " + path + ": " + code.message();
        return false;
    }
    return true;
}

bool FileSystem::ListFiles(const std::string& folder, std::vector<std::string>& names, std::string& error) {
    names.clear();
    std::error_code code;
    // A missing folder gives an empty list, not an error.
    if (!fs::is_directory(folder, code)) return true;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        // A code of its own, so that one unreadable entry is skipped without ending the loop,
        // which stops on code.
        std::error_code entryCode;
        if (it->is_regular_file(entryCode)) names.push_back(it->path().filename().string());
    }
    if (code) {
        error = "could not list " + folder + ": " + code.message();
        return false;
    }
    // The directory itself gives its entries in no set order.
    std::sort(names.begin(), names.end());
    return true;
}

bool FileSystem::StaysInside(const std::string& root, const std::string& path, std::string& error) {
    std::error_code code;
    auto base = Resolved(root, code);
    auto resolved = base ? Resolved(path, code) : std::nullopt;
    if (!resolved) {
        error = "could not resolve " + path + ": " + code.message();
        return false;
    }
    // Compares whole path parts, not characters, so "/data2" is not inside "/data". The path is
    // inside when the root's parts run out first or together with its own, so the root counts as
    // inside itself.
    auto [baseEnd, pathEnd] = std::mismatch(base->begin(), base->end(), resolved->begin(), resolved->end());
    if (baseEnd != base->end()) {
        error = path + " leads outside " + root + " (to " + resolved->string() + ")";
        return false;
    }
    return true;
}

bool FileSystem::RemoveStaleTemporaryFiles(const std::string& folder, int& removed, std::string& error) {
    removed = 0;
    std::error_code code;
    if (!fs::is_directory(folder, code)) return true;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code entryCode;
        auto owner = TemporaryOwner(it->path().filename().string());
        // symlink_status looks at the entry itself, so a link with a matching name is left alone.
        if (!owner || !fs::is_regular_file(it->symlink_status(entryCode)) || !IsStale(*it, *owner)) continue;
        bool gone = fs::remove(it->path(), entryCode);
        if (entryCode) {
            error = "could not delete " + it->path().string() + ": " + entryCode.message();
            return false;
        }
        // remove returns false if the file vanished in the meantime; that is no failure, but it
        // isn't counted.
        removed += gone ? 1 : 0;
    }
    if (code) {
        error = "could not list " + folder + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace engine
