#include "Engine/Assets/JsonText.h"

namespace engine {

bool ParseJson(std::string_view text, const std::string& source, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& exception) {
        size_t offset = exception.byte > 0 ? exception.byte - 1 : 0;
        if (offset > text.size()) offset = text.size();
        int line = 1;
        int column = 1;
        for (size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = exception.what();
        // nlohmann's message repeats the position; keep the part after it.
        auto colon = what.find("error while parsing");
        if (colon != std::string::npos) what = what.substr(colon);
        error = source + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }
}

}  // namespace engine
