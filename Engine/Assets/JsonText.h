#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses JSON from outside (content, saves, answers). On failure `error`
// names the source and the line and column, and `out` is untouched.
bool ParseJson(std::string_view text, const std::string& source, nlohmann::json& out, std::string& error);

}  // namespace engine
