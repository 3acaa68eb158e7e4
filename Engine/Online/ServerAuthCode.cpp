#include "Engine/Online/ServerAuthCode.h"

#include <vector>

#include "Engine/Online/Crypto.h"

namespace engine {

namespace {
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}
}  // namespace

bool ServerAuthCode::IsPlainId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

std::string ServerAuthCode::Issue(std::string_view key, const std::string& accountId, std::int64_t nowSeconds) {
    std::string body = accountId + "." + std::to_string(nowSeconds + LifetimeSeconds) + "." + Crypto::SecureRandomHex(16);
    return body + "." + Crypto::HmacSha256Hex(key, body);
}

ServerAuthCode::Checked ServerAuthCode::Verify(std::string_view key, std::string_view code, std::int64_t nowSeconds) {
    Checked checked;
    if (code.size() > MaxLength) {
        checked.error = "the code is too long";
        return checked;
    }
    auto parts = Split(code, '.');
    if (parts.size() != 4 || !IsPlainId(parts[0]) || parts[1].empty() || parts[1].size() > 18 || parts[2].size() != 32) {
        checked.error = "the code is malformed";
        return checked;
    }
    for (char c : parts[1]) {
        if (c < '0' || c > '9') {
            checked.error = "the code is malformed";
            return checked;
        }
    }
    std::string body = parts[0] + "." + parts[1] + "." + parts[2];
    if (!Crypto::ConstantTimeEquals(Crypto::HmacSha256Hex(key, body), parts[3])) {
        checked.error = "the code's signature does not match";
        return checked;
    }
    if (std::stoll(parts[1]) < nowSeconds) {
        checked.error = "the code has expired";
        return checked;
    }
    checked.ok = true;
    checked.accountId = parts[0];
    checked.nonce = parts[2];
    return checked;
}

}  // namespace engine
