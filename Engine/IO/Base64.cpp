/*
 * Turns bytes into padded Base64 text and back. Both directions work through a 24-bit value that
 * holds three bytes or four 6-bit digits, and both use the same alphabet, which the decode table
 * inverts at compile time.
 */
#include "Engine/IO/Base64.h"

#include <array>

namespace engine {

namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    // -1 marks a character outside the alphabet; 0 would not do, as it is the value of 'A'.
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}
constexpr auto decodeTable = DecodeTable();
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep bytes from 0x80 up from turning negative and spilling ones into the
        // higher bits.
        unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                         static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(value >> 18) & 63];
        out += alphabet[(value >> 12) & 63];
        out += alphabet[(value >> 6) & 63];
        out += alphabet[value & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, padded with zero bits: "M" gives "TQ==" and "Ma" gives
        // "TWE=".
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(value >> 18) & 63];
        out += alphabet[(value >> 12) & 63];
        out += rest == 2 ? alphabet[(value >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64::Decode(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    std::string result;
    result.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            char c = text[i + j];
            if (c == '=') {
                // Padding only at the very end, at most two.
                if (i + 4 != text.size() || j < 2) return false;
                ++padding;
                values[j] = 0;
                continue;
            }
            // A digit after padding is refused, as in "TQ=A".
            if (padding > 0) return false;
            values[j] = decodeTable[static_cast<unsigned char>(c)];
            if (values[j] < 0) return false;
        }
        unsigned value = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        result += static_cast<char>((value >> 16) & 0xff);
        // Each '=' stands for one byte less: "TWE=" yields two bytes.
        if (padding < 2) result += static_cast<char>((value >> 8) & 0xff);
        if (padding < 1) result += static_cast<char>(value & 0xff);
    }
    // Set only on success, so a refused text leaves the caller's string as it was.
    out = std::move(result);
    return true;
}

}  // namespace engine
