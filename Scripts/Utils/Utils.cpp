/*
 * Holds helpers that keep no state between calls: capped gzip, a repeating-key XOR, an image
 * download, age text and saturating Fibonacci numbers. Bad input throws in the synchronous
 * helpers, while the download runs as a scheduler task and reports failure as an empty optional.
 */
#include "Scripts/Utils/Utils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/IO/Gzip.h"
#include "Engine/Online/HttpDownload.h"
#include "Engine/Rendering/PngCodec.h"

std::string Utils::Compression::Compress(std::string_view bytes) { return engine::Gzip::Compress(bytes); }

std::string Utils::Compression::Decompress(std::string_view bytes, size_t maxBytes) {
    std::string out;
    std::string error;
    if (!engine::Gzip::Decompress(bytes, out, error)) throw std::runtime_error(error);
    // Content of exactly maxBytes passes; one byte more throws.
    if (out.size() > maxBytes) {
        throw std::runtime_error("the gzip content is larger than " + std::to_string(maxBytes) + " bytes");
    }
    return out;
}

void Utils::Encryption::XorWithKey(std::string& bytes, std::string_view key) {
    // An empty key would make i % key.size() divide by zero, so the bytes stay as they are.
    if (key.empty()) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                     static_cast<unsigned char>(key[i % key.size()]));
    }
}

namespace {
// The url is taken by value because the coroutine outlives LoadImageBytesFromUrl, whose reference
// may dangle once that returns.
engine::Task<> Download(std::string url, std::function<void(std::optional<std::string>)> onComplete,
                        Utils::ImageLimits limits) {
    engine::HttpDownload::Result result =
        co_await engine::HttpDownload::Get(url, {.timeoutSeconds = limits.timeoutSeconds, .maxBytes = limits.maxBytes});
    std::optional<std::string> image;
    if (result.ok) {
        auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(result.bytes.data()), result.bytes.size());
        // Decoding serves as a check: the pixels are dropped and the original encoded bytes go to
        // the caller.
        auto decoded = engine::PngCodec::DecodeAny(bytes, limits.maxPixels);
        if (decoded.image) {
            image = std::move(result.bytes);
        } else {
            result.error = "the answer is not a usable image: " + decoded.error;
        }
    }
    if (!image) engine::Log::Error("Image download failed: " + result.error);
    if (onComplete) onComplete(std::move(image));
}
}  // namespace

void Utils::LoadImageBytesFromUrl(const std::string& url, std::function<void(std::optional<std::string>)> onComplete,
                                  ImageLimits limits) {
    engine::Scheduler::Current().Start(Download(url, std::move(onComplete), limits));
}

std::string Utils::GetTimeAgoString(std::chrono::seconds ago) {
    using namespace std::chrono;
    // The comparison is strict: 86400 s still reads "24 hours and 0 mins ago", while 90000 s reads
    // "1 days and 1 hours ago".
    if (ago > hours(24)) {
        auto days = duration_cast<std::chrono::days>(ago);
        auto rest = duration_cast<hours>(ago - days);
        return std::to_string(days.count()) + " days and " + std::to_string(rest.count()) + " hours ago";
    }
    if (ago > minutes(60)) {
        auto whole = duration_cast<hours>(ago);
        auto rest = duration_cast<minutes>(ago - whole);
        return std::to_string(whole.count()) + " hours and " + std::to_string(rest.count()) + " mins ago";
    }
    // A negative age, as from a clock running ahead, also lands here.
    if (ago < minutes(1)) return "Just Now";
    return std::to_string(duration_cast<minutes>(ago).count()) + " mins ago";
}

int Utils::GetFibonacciNumber(int input) {
    if (input < 0) throw std::invalid_argument("Input must be a non-negative integer.");
    constexpr std::int64_t largest = std::numeric_limits<int>::max();
    std::int64_t current = 0;
    std::int64_t next = 1;
    // Both values stay at or below the int maximum, so their 64-bit sum cannot overflow. Input 5
    // steps current through 1, 1, 2, 3, 5; once current reaches the maximum the loop ends early.
    for (int i = 0; i < input && current < largest; ++i) {
        std::int64_t sum = std::min(current + next, largest);
        current = next;
        next = sum;
    }
    return static_cast<int>(std::min(current, largest));
}
