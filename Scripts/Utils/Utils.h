#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Small stateless helpers that saving and the online services share.
class Utils {
public:
    struct Compression {
        // The gzip stream (RFC 1952) of the whole input.
        static std::string Compress(std::string_view bytes);
        // The whole content of one gzip stream; throws std::runtime_error for
        // anything else, and for content past `maxBytes`.
        static std::string Decompress(std::string_view bytes, size_t maxBytes = DefaultMaxBytes);
        static constexpr size_t DefaultMaxBytes = 64u * 1024u * 1024u;
    };

    struct Encryption {
        // Byte i ^= low byte of key[i % key length]; the same call undoes it.
        // This hides text from a glance, nothing more.
        static void XorWithKey(std::string& bytes, std::string_view key);
    };

    struct ImageLimits {
        double timeoutSeconds = 10;
        size_t maxBytes = 4u * 1024u * 1024u;
        size_t maxPixels = 2048u * 2048u;
    };
    // Downloads an image (http or https only) and calls onComplete on the
    // main loop with its bytes once they decode as a PNG or JPEG within the
    // limits; with none (and a logged error) for any failure.
    static void LoadImageBytesFromUrl(const std::string& url,
                                      std::function<void(std::optional<std::string>)> onComplete,
                                      ImageLimits limits);
    static void LoadImageBytesFromUrl(const std::string& url,
                                      std::function<void(std::optional<std::string>)> onComplete) {
        LoadImageBytesFromUrl(url, std::move(onComplete), ImageLimits{});
    }

    static std::string GetTimeAgoString(std::chrono::seconds ago);
    // Throws std::invalid_argument for a negative input; saturates past 46.
    static int GetFibonacciNumber(int input);
};
