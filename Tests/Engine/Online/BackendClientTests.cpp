/*
 * Runs BackendClient's base URL check over a table of addresses and compares each answer with the
 * expected one.
 */
#include <gtest/gtest.h>

#include "Engine/Online/BackendClient.h"

namespace {

// Plain http carries session tokens in the clear: only towards this machine.
TEST(BackendClient, PlainHttpIsUsedOnlyTowardsLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // One host merely begins with the loopback digits, so a prefix match would wrongly pass it.
    // Even https is refused once a path follows the host.
    for (const Case& c : {Case{"http://127.0.0.1:8080", true}, Case{"http://localhost:9", true},
                          Case{"https://backend.example.org", true},
                          Case{"http://backend.example.org", false}, Case{"http://127.0.0.1.example.org", false},
                          Case{"http://192.168.1.5:80", false}, Case{"ftp://127.0.0.1", false},
                          Case{"http://user:pw@127.0.0.1", false}, Case{"https://example.org/path", false}}) {
        std::string error;
        EXPECT_EQ(engine::BackendClient::IsAllowedBaseUrl(c.url, error), c.allowed) << c.url << ": " << error;
    }
}

}  // namespace
