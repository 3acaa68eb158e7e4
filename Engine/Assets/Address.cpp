/*
 * Splits an address into a path and an optional sub-asset name, refusing it at the first rule it
 * breaks. The checks look at the text alone and never touch the disk; AssetLoader::Resolve follows
 * links afterwards. On failure only error is written and out keeps its value.
 */
#include "Engine/Assets/Address.h"

#include <cctype>

namespace engine {

bool Address::Parse(std::string_view text, Address& out, std::string& error) {
    auto fail = [&](const char* why) {
        error = "address \"" + std::string(text) + "\" refused: " + why;
        return false;
    };
    if (text.empty()) return fail("it is empty");
    if (text.size() > 512) return fail("it is too long");
    std::string_view path = text;
    std::string subName;
    if (text.back() == ']') {
        auto open = text.rfind('[');
        if (open == std::string_view::npos || open == 0) return fail("unbalanced brackets");
        // For "A.png[b]" the size is 8 and open is 5, so one character from index 6 is taken: "b".
        subName = std::string(text.substr(open + 1, text.size() - open - 2));
        path = text.substr(0, open);
        if (subName.empty()) return fail("the sub-asset name is empty");
    }
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return fail("it holds a control character");
    }
    if (path.find('\\') != std::string_view::npos) return fail("it holds a backslash");
    // front() needs a character, which the refusals of empty text and of a leading bracket ensure.
    if (path.front() == '/' || path.find(':') != std::string_view::npos) return fail("it is an absolute path");
    size_t start = 0;
    // The <= matters for a trailing slash: "a/" reaches start 2, yields an empty part and is
    // refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) return fail("it has an empty folder name");
        if (part == "." || part == "..") return fail("it leaves its folder");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    out.path = std::string(path);
    out.subName = std::move(subName);
    return true;
}

std::string Address::Extension() const {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "v1.2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace engine
