#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole-buffer gzip (RFC 1952) at zlib's default level.
class Gzip {
public:
    static std::string Compress(std::string_view bytes);
    // False with a reason for anything that is not one complete gzip stream.
    static bool Decompress(std::string_view bytes, std::string& out, std::string& error);
    static constexpr size_t MaxDecompressedBytes = 256u * 1024u * 1024u;
};

}  // namespace engine
