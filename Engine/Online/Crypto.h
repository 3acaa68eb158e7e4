#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The few cryptographic pieces the online services need, over OpenSSL's
// libcrypto: hashes for stored ids and tokens, a keyed signature for the
// platform's one-time codes, and randomness from the system's secure source
// (never the seedable game generator).
class Crypto {
public:
    static std::string Sha256Hex(std::string_view bytes);
    static std::string HmacSha256Hex(std::string_view key, std::string_view bytes);
    // Throws std::runtime_error when the system source fails.
    static std::string SecureRandomBytes(size_t count);
    static std::string SecureRandomHex(size_t bytes) { return ToHex(SecureRandomBytes(bytes)); }
    // A version-4 GUID in its 36-character lower-case form.
    static std::string NewSecureGuid();
    static std::string ToHex(std::string_view bytes);
    // Compares without stopping early, so timing says nothing of the match.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace engine
