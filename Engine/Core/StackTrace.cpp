/*
 * Turns the current call stack into text in one of two ways, picked at build time. With
 * libbacktrace, a callback receives one frame at a time and adds a line to a shared buffer under a
 * lock; otherwise the C library collects raw addresses first and then names them. Both leave out
 * Capture's own frame and then `skip` more.
 */
#include "Engine/Core/StackTrace.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

#if TEATIME_HAS_BACKTRACE
#include <backtrace.h>
#else
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#endif

namespace engine {

#if TEATIME_HAS_BACKTRACE
namespace {
struct Frames {
    std::string text;
    int skip = 0;
    int left = 0;
};

backtrace_state* State() {
    // Made on the first call and kept for the whole process, since libbacktrace offers no way to
    // free a state.
    static backtrace_state* state = backtrace_create_state(nullptr, 1, nullptr, nullptr);
    return state;
}

int OnFrame(void* data, uintptr_t pc, const char* file, int line, const char* function) {
    auto* frames = static_cast<Frames*>(data);
    if (frames->skip > 0) {
        --frames->skip;
        return 0;
    }
    // A nonzero return ends the walk: with a limit of 32, the 33rd unskipped frame stops it.
    if (frames->left-- <= 0) return 1;
    char buffer[64];
    if (file) {
        std::string path = file;
        auto slash = path.find_last_of('/');
        frames->text += std::string(function ? function : "?") + " (" +
                        (slash == std::string::npos ? path : path.substr(slash + 1)) + ":" + std::to_string(line) + ")\n";
    } else {
        std::snprintf(buffer, sizeof buffer, "0x%llx\n", static_cast<unsigned long long>(pc));
        frames->text += std::string(function ? function : "?") + " " + buffer;
    }
    return 0;
}

// Errors are swallowed, so a failed walk just gives a shorter or empty text.
void OnError(void*, const char*, int) {}
}  // namespace

std::string StackTrace::Capture(int skip, int maxFrames) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    Frames frames{{}, skip, maxFrames};
    if (backtrace_state* state = State()) backtrace_full(state, 1, OnFrame, OnError, &frames);
    return frames.text;
}
#else
std::string StackTrace::Capture(int skip, int maxFrames) {
    void* addresses[128];
    // One address more than asked for, as Capture itself is entry 0: the defaults fetch up to 33
    // and print entries 1 to 32.
    int count = backtrace(addresses, std::min(128, maxFrames + skip + 1));
    char** names = backtrace_symbols(addresses, count);
    std::string text;
    for (int i = 1 + skip; i < count && names; ++i) text += std::string(names[i]) + "\n";
    // backtrace_symbols returns a single block, so the strings are not freed one by one.
    free(names);
    return text;
}
#endif

}  // namespace engine
