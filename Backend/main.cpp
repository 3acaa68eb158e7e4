// teatime-backend: the game backend on its own, for runs that point the game
// at it with --backend URL.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Backend/BackendServer.h"

namespace {
// A signal handler may portably write little more than a volatile sig_atomic_t, so the handler
// just sets this and the loop in main does the stopping.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// The bytes are kept exactly as they are in the file, a final newline included. This holds for the
// platform key too.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    out = bytes.str();
    return true;
}

const char* Usage() {
    return "usage: teatime-backend --database FILE --config FILE [--port N] [--platform-key-file FILE]\n"
           "                       [--avatars FOLDER]\n"
           "Listens on 127.0.0.1 only and prints the address it serves.\n";
}
}  // namespace

int main(int argc, char** argv) {
    std::string database, configPath, keyPath, avatars;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Takes the argument after the option and moves `i` past it: for an option at 1, `i`
        // becomes 2 and the loop goes on at 3. An option at the very end yields an empty text,
        // which the check after the loop catches for the two required files.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) return {};
            return argv[++i];
        };
        if (option == "--database") database = value();
        else if (option == "--config") configPath = value();
        else if (option == "--platform-key-file") keyPath = value();
        else if (option == "--avatars") avatars = value();
        else if (option == "--port") port = std::atoi(value().c_str());
        else {
            std::fputs(Usage(), stderr);
            return option == "--help" ? 0 : 2;
        }
    }
    // Port 0 is allowed and makes the server pick a free one.
    if (database.empty() || configPath.empty() || port < 0 || port > 65535) {
        std::fputs(Usage(), stderr);
        return 2;
    }
    std::string text, error;
    backend::BackendConfig config;
    if (!ReadFile(configPath, text) || !backend::BackendConfig::Parse(text, config, error)) {
        std::fprintf(stderr, "teatime-backend: cannot use %s: %s\n", configPath.c_str(), error.c_str());
        return 1;
    }
    // Without this option platformKey keeps its default; an empty key makes the server refuse
    // platform logins.
    if (!keyPath.empty() && !ReadFile(keyPath, config.platformKey)) {
        std::fprintf(stderr, "teatime-backend: cannot read %s\n", keyPath.c_str());
        return 1;
    }
    // Must be set before the server is built, because the server keeps its own configuration.
    config.avatarFolder = avatars;
    backend::BackendServer server(config);
    if (!server.Start(database, port, error)) {
        std::fprintf(stderr, "teatime-backend: %s\n", error.c_str());
        return 1;
    }
    // Printed only after Start, when a port asked for as 0 is known. Output to a pipe is buffered,
    // so without the flush a program waiting for the address would not get it.
    std::printf("%s\n", server.Url().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
