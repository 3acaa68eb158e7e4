#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

enum class LogLevel { Log, Warning, Error, Assert, Exception };

// Where a log call was made. Filled in at the call site through default
// arguments, which both compilers we build with support.
struct SourceLocation {
    const char* file = "";
    int line = 0;
    static constexpr SourceLocation Current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string file;
    int line = 0;
};

// The process-wide log. One handler receives every entry; the default one
// prints to stderr. Safe to call from any thread: the handler runs under a lock.
class Log {
public:
    using Handler = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, SourceLocation where = SourceLocation::Current());
    static void Warning(std::string_view message, SourceLocation where = SourceLocation::Current());
    static void Error(std::string_view message, SourceLocation where = SourceLocation::Current());
    static void Assert(std::string_view message, SourceLocation where = SourceLocation::Current());
    static void Exception(std::string_view message, SourceLocation where = SourceLocation::Current());
    static void Write(LogLevel level, std::string_view message, SourceLocation where);
    // The message of a caught exception, for the log line that reports it.
    static std::string Describe(const std::exception_ptr& failure);

    // Replaces the handler and returns the previous one. An empty handler
    // restores the default.
    static Handler SetHandler(Handler handler);
    // Whether the installed handler is a callable of this type (none: the default).
    static bool HandlerIsOfType(const std::type_info& type);
    static void DefaultHandler(const LogEntry& entry);
    // Lowest level the default handler prints.
    static void SetDefaultMinimumLevel(LogLevel level);
};

}  // namespace engine
