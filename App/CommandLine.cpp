/*
 * Turns the program's arguments into a CommandLine in one pass from left to right. Each option
 * either sets a flag or takes the argument after it as its value, and numbers go through one
 * strict converter. The first bad argument ends the pass with false and a one-line error, so `out`
 * may then be partly filled and is not for use. A repeated option overrides the earlier one,
 * except --screenshot-at, which collects.
 */
#include "App/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {
// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves `end` short of the text's end and is refused, though `out` then already holds 12.
// Empty text, leading spaces and a plus sign are refused too, and the result does not depend on
// the locale.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), out);
    return code == std::errc() && end == text.data() + text.size();
}
}  // namespace

const char* CommandLine::Usage() {
    return "Usage: teatime [options]\n"
           "  --headless          run without a window or audio device\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --frames N          stop after N frames\n"
           "  --platform NAME     run as linux, windows, macos, android, ios, switch, xboxone or xboxseries\n"
           "  --data-dir DIR      keep saves and settings in DIR (default $XDG_DATA_HOME/teatime)\n"
           "  --content DIR       read the game's content from DIR (default ./Content)\n"
           "  --scene NAME        start in scene NAME instead of the title (a content scene such as\n"
           "                      Scenes/World starts as a game continued there)\n"
           "  --seed N            seed the random generator with N\n"
           "  --dpi N             a headless run's screen density in dots per inch (0: unknown)\n"
           "  --backend URL       use the game backend at URL (default: one run inside the game)\n"
           "  --screenshot FILE   save what is drawn to FILE (PNG) when the run ends\n"
           "  --screenshot-at N   also save it after frame N, as FILE with -N before .png (repeatable)\n"
           "  --help              show this text\n";
}

bool CommandLine::Parse(const std::vector<std::string>& arguments, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            // Stepping i here keeps the loop from reading the value as an option. The value is
            // taken whatever it looks like: `--scene --headless` asks for a scene called
            // "--headless".
            into = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            out.headless = true;
        } else if (option == "--help" || option == "-h") {
            out.help = true;
        } else if (option == "--seconds") {
            double seconds = 0;
            if (!value(text)) return false;
            // nan, inf and the like would make a run that never ends.
            if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > MaxSeconds) {
                // Through long the limit reads 86400; to_string of the double would give
                // 86400.000000.
                error = "--seconds takes a number of seconds from 0 to " + std::to_string(long(MaxSeconds));
                return false;
            }
            out.seconds = seconds;
        } else if (option == "--frames") {
            long frames = 0;
            if (!value(text)) return false;
            if (!ParseNumber(text, frames) || frames < 0) return error = "--frames takes a whole number", false;
            out.frames = frames;
        } else if (option == "--platform") {
            if (!value(text)) return false;
            if (!engine::Application::TryParsePlatform(text, out.platform)) return error = "unknown platform " + text, false;
        } else if (option == "--backend") {
            if (!value(out.backendUrl)) return false;
        } else if (option == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (option == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (option == "--scene") {
            if (!value(out.scene)) return false;
        } else if (option == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (option == "--screenshot-at") {
            long frame = 0;
            if (!value(text)) return false;
            if (!ParseNumber(text, frame) || frame < 0) return error = "--screenshot-at takes a frame number", false;
            out.screenshotFrames.push_back(frame);
        } else if (option == "--dpi") {
            double dpi = 0;
            if (!value(text)) return false;
            // Written as a negated range so that nan, which from_chars accepts and which fails
            // both comparisons, is refused.
            if (!ParseNumber(text, dpi) || !(dpi >= 0 && dpi <= 2000)) {
                return error = "--dpi takes dots per inch from 0 (unknown) to 2000", false;
            }
            out.dpi = dpi;
        } else if (option == "--seed") {
            if (!value(text)) return false;
            // The seed is unsigned, so from_chars refuses a minus sign rather than wrapping the
            // value round.
            if (!ParseNumber(text, out.seed)) return error = "--seed takes a whole number", false;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!out.screenshotFrames.empty() && out.screenshot.empty()) {
        error = "--screenshot-at needs --screenshot FILE";
        return false;
    }
    return true;
}
