/*
 * Hashes, signs and draws random bytes through OpenSSL, handing results back as strings. Digests
 * and GUIDs are built as raw bytes first and pass through ToHex last, so their text form is
 * lower-case hex. No state is kept between calls, and a failing signature or random source throws
 * instead of returning a weak value.
 */
#include "Engine/Online/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace engine {

std::string Crypto::ToHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: a negative char would shift to a negative index into digits. Byte
    // 0xAF gives "af".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string Crypto::Sha256Hex(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC sets length to the 32 bytes SHA-256 yields, so the text has 64 characters although the
    // buffer is larger.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &length)) {
        throw std::runtime_error("could not sign");
    }
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string Crypto::SecureRandomBytes(size_t count) {
    std::string out(count, '\0');
    if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system's secure random source failed");
    }
    return out;
}

std::string Crypto::NewSecureGuid() {
    std::string bytes = SecureRandomBytes(16);
    // The high bits carry the GUID's version and variant: 0xAB in byte 6 becomes 0x4B, and 0xFF in
    // byte 8 becomes 0xBF.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    std::string hex = ToHex(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Differing bits pile up in one byte, which stays zero only if every pair matched.
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace engine
