#pragma once

#include <string>
#include <string_view>

// The texts of the game's screens by localisation key, in the current
// language: the running conversation system's, or, while none runs (the
// demo scenes start without one), the game database's own text table in its
// first language. A key without text gives the key itself.
class LocalizedText {
public:
    static constexpr const char* DatabaseAddress = "Dialogue/Database.json";

    static std::string Get(std::string_view key);
};
