#pragma once

#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648) with padding.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // False for text that is not valid padded Base64.
    static bool Decode(std::string_view text, std::string& out);
};

}  // namespace engine
