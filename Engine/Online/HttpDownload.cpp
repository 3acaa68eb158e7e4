/*
 * Checks a web address, fetches it with one GET and reports either the bytes or a printable error.
 * Get starts a thread that runs Fetch and completes the promise; Fetch calls Parse first, so a
 * refused address opens no connection. The body gathers in the result through a callback that
 * enforces the size and time limits. Every failure after the transfer clears the bytes, so content
 * comes only with ok set.
 */
#include "Engine/Online/HttpDownload.h"

#include <chrono>
#include <thread>

#include <httplib.h>

namespace engine {

// Read out only after true: the scheme and port are filled in before the later checks can still
// refuse the address.
bool HttpDownload::Parse(const std::string& url, Address& out, std::string& error) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            error = "the address holds spaces or control characters";
            return false;
        }
    }
    size_t schemeEnd = url.find("://");
    std::string scheme = schemeEnd == std::string::npos ? "" : url.substr(0, schemeEnd);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") {
        error = "only http and https addresses are downloaded";
        return false;
    }
    // An address without "://" has left by now with an empty scheme, so schemeEnd is a real
    // position here.
    size_t hostStart = schemeEnd + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (authority.find('@') != std::string::npos) {
        error = "addresses with credentials are not downloaded";
        return false;
    }
    out.scheme = scheme;
    // The scheme's usual port holds unless the authority names one.
    out.port = scheme == "https" ? 443 : 80;
    size_t colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']') == std::string::npos) {
        std::string port = authority.substr(colon + 1);
        authority.resize(colon);
        char* end = nullptr;
        long number = std::strtol(port.c_str(), &end, 10);
        if (port.empty() || *end || number <= 0 || number > 65535) {
            error = "the address has a bad port";
            return false;
        }
        out.port = static_cast<int>(number);
    }
    if (authority.empty()) {
        error = "the address has no host";
        return false;
    }
    out.host = authority;
    out.target = hostEnd == std::string::npos ? "/" : url.substr(hostEnd);
    if (out.target.empty() || out.target[0] != '/') out.target.insert(0, "/");
    if (size_t hash = out.target.find('#'); hash != std::string::npos) out.target.resize(hash);
    return true;
}

HttpDownload::Result HttpDownload::Fetch(const std::string& url, const Limits& limits) {
    Result result;
    Address address;
    if (!Parse(url, address, result.error)) return result;
    httplib::Client client(address.scheme + "://" + address.host + ":" + std::to_string(address.port));
    auto seconds = std::chrono::duration<double>(limits.timeoutSeconds);
    auto whole = std::chrono::duration_cast<std::chrono::microseconds>(seconds);
    client.set_connection_timeout(whole);
    client.set_read_timeout(whole);
    client.set_write_timeout(whole);
    // A redirect would lead to an address Parse has not checked, so a 302 ends as the error "the
    // server answered 302".
    client.set_follow_location(false);
    if (address.scheme == "https") client.enable_server_certificate_verification(true);
    // A slow server that trickles bytes never reaches a read time-out: the
    // whole download has a deadline of its own.
    auto deadline = std::chrono::steady_clock::now() + whole;
    bool tooLarge = false;
    bool tooSlow = false;
    auto response = client.Get(
        address.target.c_str(),
        [&](const char* data, size_t length) {
            // Checked before appending, so the bytes held never exceed the limit: with maxBytes
            // 100 and 90 held, a chunk of 10 fits and one of 11 stops the transfer.
            if (result.bytes.size() + length > limits.maxBytes) {
                tooLarge = true;
                return false;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                tooSlow = true;
                return false;
            }
            result.bytes.append(data, length);
            return true;
        });
    // Returning false from the callback also makes the request itself fail, so these flags are
    // tested first; otherwise the caller would get the library's general error instead of the real
    // reason.
    if (tooLarge || tooSlow) {
        result.bytes.clear();
        result.error = tooLarge ? "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes"
                                : "the download took longer than its time-out";
        return result;
    }
    if (!response) {
        result.bytes.clear();
        result.error = "the download failed: " + httplib::to_string(response.error());
        return result;
    }
    result.status = response->status;
    if (response->status != 200) {
        result.bytes.clear();
        result.error = "the server answered " + std::to_string(response->status);
        return result;
    }
    result.ok = true;
    return result;
}

Promise<HttpDownload::Result> HttpDownload::Get(const std::string& url, Limits limits) {
    Promise<Result> done;
    // The detached thread outlives this call, so it holds its own copies of the address and
    // limits.
    std::thread([done, url, limits]() mutable { done.TrySetResult(Fetch(url, limits)); }).detach();
    return done;
}

}  // namespace engine
