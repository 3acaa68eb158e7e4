#include "Engine/IO/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::atomic<bool> interruptBeforeRename{false};

std::string Reason(const std::string& what, const std::string& path, int code) {
    return what + " " + path + ": " + std::strerror(code);
}

bool WriteFully(int descriptor, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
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

bool FileSystem::Exists(const std::string& path) {
    std::error_code code;
    return fs::is_regular_file(path, code);
}

bool FileSystem::IsDirectory(const std::string& path) {
    std::error_code code;
    return fs::is_directory(path, code);
}

bool FileSystem::CreateDirectories(const std::string& path, std::string& error) {
    std::error_code code;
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
    std::string bytes(expected + 1, '\0');
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
        ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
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
    static std::atomic<unsigned> counter{0};
    std::string temporary = path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) +
                            std::string(TemporarySuffix);
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(permissions));
    if (descriptor < 0) {
        error = Reason("could not create", temporary, errno);
        return false;
    }
    bool ok = WriteFully(descriptor, bytes) && ::fsync(descriptor) == 0;
    int writeError = errno;
    ok = (::close(descriptor) == 0) && ok;
    if (!ok) {
        error = Reason("could not write", path, writeError ? writeError : errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (interruptBeforeRename) {
        error = "write of " + path + " interrupted before the rename";
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason("could not replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool FileSystem::CopyAtomic(const std::string& from, const std::string& to, std::string& error) {
    std::string bytes;
    return ReadAll(from, bytes, error) && WriteAtomic(to, bytes, error);
}

bool FileSystem::Remove(const std::string& path, std::string& error) {
    std::error_code code;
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
    if (!fs::is_directory(folder, code)) return true;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code entryCode;
        if (it->is_regular_file(entryCode)) names.push_back(it->path().filename().string());
    }
    if (code) {
        error = "could not list " + folder + ": " + code.message();
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace engine
