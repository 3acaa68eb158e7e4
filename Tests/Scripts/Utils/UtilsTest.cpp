#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>

#include "Engine/Rendering/PngCodec.h"
#include "Scripts/Utils/Utils.h"
#include "Tests/Support/TestEngine.h"

namespace {

using namespace std::chrono_literals;

TEST(UtilsCodecs, GzipAndScramblingUndoThemselvesWithinTheirLimits) {
    for (const std::string& bytes : {std::string(), std::string("\0\xff teatime", 10), std::string(100000, 'z')}) {
        EXPECT_EQ(Utils::Compression::Decompress(Utils::Compression::Compress(bytes)), bytes);
        std::string scrambled = bytes;
        Utils::Encryption::XorWithKey(scrambled, "key");
        if (!bytes.empty()) {
            EXPECT_NE(scrambled, bytes);
        }
        Utils::Encryption::XorWithKey(scrambled, "key");
        EXPECT_EQ(scrambled, bytes);
    }
    std::string bomb = Utils::Compression::Compress(std::string(10'000'000, '\0'));
    EXPECT_LT(bomb.size(), 20'000u);
    EXPECT_THROW(Utils::Compression::Decompress(bomb, 1'000'000), std::runtime_error);
    EXPECT_THROW(Utils::Compression::Decompress("not gzip"), std::runtime_error);
}

TEST(UtilsTexts, TimeAgoAndFibonacci) {
    EXPECT_EQ(Utils::GetTimeAgoString(30s), "Just Now");
    EXPECT_EQ(Utils::GetTimeAgoString(25min), "25 mins ago");
    EXPECT_EQ(Utils::GetTimeAgoString(90min), "1 hours and 30 mins ago");
    EXPECT_EQ(Utils::GetTimeAgoString(26h), "1 days and 2 hours ago");
    std::vector<int> first;
    for (int i = 0; i <= 5; ++i) first.push_back(Utils::GetFibonacciNumber(i));
    EXPECT_EQ(first, (std::vector<int>{0, 1, 1, 2, 3, 5}));
    EXPECT_EQ(Utils::GetFibonacciNumber(46), 1836311903);
    EXPECT_EQ(Utils::GetFibonacciNumber(100), std::numeric_limits<int>::max());
    EXPECT_THROW(Utils::GetFibonacciNumber(-1), std::invalid_argument);
}

// A web server of the test's own on 127.0.0.1: an image, a large answer, a
// slow one and a page that is no image.
class ImageDownload : public testing::Test {
protected:
    void SetUp() override {
        engine::Image image(4, 3, {200, 100, 50, 255});
        auto png = engine::PngCodec::Encode(image);
        pngBytes.assign(png.begin(), png.end());
        server.Get("/rez.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(pngBytes, "image/png");
        });
        server.Get("/large.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5'000'000, 'x'), "image/png");
        });
        server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& response) {
            for (int i = 0; i < 40 && !stopping; ++i) std::this_thread::sleep_for(50ms);
            response.set_content(pngBytes, "image/png");
        });
        server.Get("/page.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>not an image</html>", "text/html");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
    }
    void TearDown() override {
        stopping = true;
        server.stop();
        if (listener.joinable()) listener.join();
    }

    std::optional<std::string> Download(const std::string& url, Utils::ImageLimits limits = {}) {
        bool answered = false;
        std::optional<std::string> bytes;
        Utils::LoadImageBytesFromUrl(url, [&](std::optional<std::string> result) {
            bytes = std::move(result);
            answered = true;
        }, limits);
        for (int i = 0; i < 600 && !answered; ++i) {
            std::this_thread::sleep_for(10ms);
            test.engine.Step();
        }
        EXPECT_TRUE(answered) << url;
        return bytes;
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    testing_support::TestEngine test;
    httplib::Server server;
    std::thread listener;
    int port = 0;
    std::string pngBytes;
    std::atomic<bool> stopping = false;
};

TEST_F(ImageDownload, AnImageArrivesAndEveryLimitFailsCleanly) {
    EXPECT_EQ(Download(Url("/rez.png")), pngBytes);
    struct Case {
        std::string url;
        Utils::ImageLimits limits;
        const char* error;
    };
    Utils::ImageLimits quick;
    quick.timeoutSeconds = 0.3;
    Utils::ImageLimits tiny;
    tiny.maxPixels = 4;
    for (const Case& c : {Case{Url("/large.png"), {}, "larger than"}, Case{Url("/slow.png"), quick, "failed"},
                          Case{Url("/page.html"), {}, "not a usable image"}, Case{Url("/rez.png"), tiny, "usable image"},
                          Case{Url("/missing.png"), {}, "answered 404"},
                          Case{"file:///etc/passwd", {}, "only http and https"},
                          Case{"ftp://127.0.0.1/rez.png", {}, "only http and https"},
                          Case{"http://user:pass@127.0.0.1/", {}, "credentials"}}) {
        SCOPED_TRACE(c.url);
        testing_support::LogCapture log;
        EXPECT_EQ(Download(c.url, c.limits), std::nullopt);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
}

}  // namespace
