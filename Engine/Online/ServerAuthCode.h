#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The phone platform's one-time server codes: "<account>.<expiry>.<nonce>.<mac>",
// signed with a key that the platform and the backend share. The backend
// checks the signature and the expiry here and keeps the nonce so a code is
// good once.
class ServerAuthCode {
public:
    static constexpr std::int64_t LifetimeSeconds = 300;
    static constexpr size_t MaxLength = 512;

    static std::string Issue(std::string_view key, const std::string& accountId, std::int64_t nowSeconds);

    struct Checked {
        bool ok = false;
        std::string accountId;
        std::string nonce;
        std::string error;
    };
    static Checked Verify(std::string_view key, std::string_view code, std::int64_t nowSeconds);

    // Account ids are plain: letters, digits, "-" and "_", at most 64.
    static bool IsPlainId(std::string_view id);
};

}  // namespace engine
