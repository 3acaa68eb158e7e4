/*
 * Turns each log call into an entry and passes it to the installed handler, or to the default one,
 * which prints to stderr. The handler and the minimum level are shared by the process and guarded
 * by one mutex. The level filters only what the default handler prints; an installed handler gets
 * every entry.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// Recursive, because the handler runs with the lock held and may itself log; a plain mutex would
// deadlock there.
std::recursive_mutex& LogMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Log::Handler& CurrentHandler() {
    static Log::Handler handler;
    return handler;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Log;
    return level;
}

std::string_view ShortFile(std::string_view path) {
    // Cuts "Engine/Core/Log.cpp" down to "Log.cpp"; a path without a slash is kept whole.
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Log: return "Log";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Assert: return "Assert";
    case LogLevel::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message, SourceLocation where) { Write(LogLevel::Log, message, where); }
void Log::Warning(std::string_view message, SourceLocation where) { Write(LogLevel::Warning, message, where); }
void Log::Error(std::string_view message, SourceLocation where) { Write(LogLevel::Error, message, where); }
void Log::Assert(std::string_view message, SourceLocation where) { Write(LogLevel::Assert, message, where); }
void Log::Exception(std::string_view message, SourceLocation where) { Write(LogLevel::Exception, message, where); }

void Log::Write(LogLevel level, std::string_view message, SourceLocation where) {
    LogEntry entry{level, std::string(message), std::string(ShortFile(where.file)), where.line};
    std::lock_guard lock(LogMutex());
    if (CurrentHandler()) {
        CurrentHandler()(entry);
    } else {
        DefaultHandler(entry);
    }
}

Log::Handler Log::SetHandler(Handler handler) {
    std::lock_guard lock(LogMutex());
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

bool Log::HandlerIsOfType(const std::type_info& type) {
    std::lock_guard lock(LogMutex());
    // With no handler installed this is false for any type.
    return CurrentHandler() && CurrentHandler().target_type() == type;
}

void Log::DefaultHandler(const LogEntry& entry) {
    // Relies on the order in which LogLevel is declared, from Log up to Exception.
    if (entry.level < MinimumLevel()) {
        return;
    }
    std::fprintf(stderr, "[%s] %s (%s:%d)\n", LogLevelName(entry.level), entry.message.c_str(), entry.file.c_str(),
                 entry.line);
}

void Log::SetDefaultMinimumLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    MinimumLevel() = level;
}

// Rethrowing is how the exception's type is recovered from the pointer. The pointer must not be
// null.
std::string Log::Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace engine
