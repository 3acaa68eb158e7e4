#pragma once

#include <cstddef>
#include <string>

#include "Engine/Core/Promise.h"

namespace engine {

// One GET of a web address off the main thread, bounded in time and size.
// Only http and https addresses are fetched; https checks the server's
// certificate against the system's trust store. The promise completes once,
// on any thread; awaiting tasks resume on the main loop.
class HttpDownload {
public:
    struct Limits {
        double timeoutSeconds = 10;
        size_t maxBytes = 8u * 1024u * 1024u;
    };
    struct Result {
        bool ok = false;
        int status = 0;
        std::string bytes;
        std::string error;
    };

    static Promise<Result> Get(const std::string& url, Limits limits);
    static Promise<Result> Get(const std::string& url) { return Get(url, Limits{}); }

    // Splits "scheme://host[:port]/path?query"; false for any other scheme or
    // an address with no host, credentials or control characters.
    struct Address {
        std::string scheme;
        std::string host;
        int port = 0;
        std::string target;
    };
    static bool Parse(const std::string& url, Address& out, std::string& error);

    // Runs the download now on this thread (Get runs it on a thread of its own).
    static Result Fetch(const std::string& url, const Limits& limits);
};

}  // namespace engine
