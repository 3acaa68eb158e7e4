/*
 * Parses the arguments, runs the game loop and exits with 0 for success or help, 1 for a failed
 * run and 2 for bad arguments.
 */
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "App/GameLoop.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(arguments, options, error)) {
        std::fprintf(stderr, "teatime: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    // Answered before GameLoop is built, whose constructor starts the engine and may open a
    // window.
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    GameLoop loop(options);
    int code = loop.Run();
    if (code != 0) std::fprintf(stderr, "teatime: %s\n", loop.Error().c_str());
    return code;
}
