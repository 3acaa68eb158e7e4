#pragma once

#include <string>
#include <string_view>

namespace engine {

// An address names a file inside the content folder, optionally followed by
// a sub-asset in brackets: "PackedTextures/Indicators.png[tea_time_icon]".
// It never leaves the folder: "..", absolute paths, backslashes and control
// characters are refused.
struct Address {
    std::string path;
    std::string subName;

    static bool Parse(std::string_view text, Address& out, std::string& error);
    std::string Extension() const;  // ".png", lower case; empty if none
};

}  // namespace engine
