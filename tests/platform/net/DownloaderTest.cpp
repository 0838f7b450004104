// Downloads through a server of the test's own on 127.0.0.1: caps on size and time, http(s) only, pictures
// decoded, results on the main loop.
#include "LoopbackServer.h"
#include "platform/core/Engine.h"
#include "platform/net/Downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace ns {
namespace {

using test::LoopbackServer;

// A 2 x 1 PNG (a red and a green pixel), as an image file holds it.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x02\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xc0\xf0\x9f\x01\x00\x07\xff\x01\xff\x01\x7f\x89\xa7\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    72);

// Runs frames until the callback has filled the slot. Results are handed over on the main loop, so
// waiting without calling frame() would never see one.
template <class T> T waitFor(Engine& engine, std::optional<T>& slot) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!slot && std::chrono::steady_clock::now() < until) {
        engine.frame(1.f / 60.f);
        // Gives the background transfer time to proceed without spinning; the deadline uses the
        // steady clock, so a change of the system time cannot stretch or cut it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A lost answer becomes a test failure after ten seconds, not an endless wait.
    if (!slot) throw std::runtime_error("no answer within 10 s");
    return *slot;
}

TEST(HttpClient, FetchesOnlyHttpAndHttpsAddresses) {
    // Besides other schemes, the list holds addresses with no host, with a space in the path and
    // with an upper-case scheme.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "http://", "http:///x",
                            "https://host/a b", "HTTP://host"})
        EXPECT_FALSE(HttpClient::isFetchable(bad)) << bad;
    EXPECT_TRUE(HttpClient::isFetchable("https://example.org/Apps.xml"));
    // A refused address comes back as an error text in the response, not as an exception.
    EXPECT_EQ(HttpClient::get("file:///etc/passwd", {}).error, "not an http or https address");
}

TEST(Downloader, BringsTextAndPicturesWithinTheirCapsOntoTheMainLoop) {
    // The routes are filled in before start(), because the server's threads read them without a
    // lock.
    LoopbackServer server;
    server.route("/list.xml", {200, "<apps/>", "", 0});
    server.route("/big", {200, std::string(300 * 1024, 'x'), "", 0});
    server.route("/slow", {200, "late", "", 2500});
    server.route("/pic.png", {200, kPng, "", 0});
    server.route("/notpic", {200, "hello", "", 0});
    server.route("/away", {302, "", "Location: file:///etc/passwd\r\n", 0});
    server.route("/gone", {404, "no", "", 0});
    server.start();

    Engine engine;
    Downloader& d = engine.addSystem<Downloader>();
    const auto mainThread = std::this_thread::get_id();
    // Turns the callback into a return value: it moves the response into a local slot, and waitFor
    // runs the frames that deliver it. The thread check fails if the callback arrives anywhere but
    // on the main loop.
    auto text = [&](const std::string& path, HttpClient::Limits limits = {}) {
        std::optional<HttpClient::Response> got;
        d.fetchText(server.url(path), limits, [&](HttpClient::Response r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got = std::move(r);
        });
        return waitFor(engine, got);
    };
    EXPECT_EQ(text("/list.xml").body, "<apps/>");
    EXPECT_NE(text("/big").error.find("larger than"), std::string::npos);
    // The limits are bytes, then seconds. The body is 4 bytes, well within 1024, so it is the 2.5
    // s delay against the 1 s cap that fails.
    EXPECT_FALSE(text("/slow", {1024, 1.0}).ok) << "over its time cap";
    EXPECT_FALSE(text("/away").ok) << "a redirect to a file is not followed";
    // An error status is reported as a failure by its number.
    EXPECT_EQ(text("/gone").error, "HTTP status 404");

    auto image = [&](const std::string& path) {
        std::optional<DownloadedImage> got;
        d.fetchImage(server.url(path), {2 * 1024 * 1024, 5.0}, [&](DownloadedImage i) { got = std::move(i); });
        return waitFor(engine, got);
    };
    const DownloadedImage pic = image("/pic.png");
    // Stops here on failure, since the checks below read pixels that would not be there.
    ASSERT_TRUE(pic.ok) << pic.error;
    EXPECT_EQ(pic.width, 2);
    EXPECT_EQ(pic.height, 1);
    EXPECT_EQ(pic.rgba[0], 255);
    // Four bytes per pixel: index 5 is 4 + 1, the green of the second pixel, as index 0 is the red
    // of the first.
    EXPECT_EQ(pic.rgba[5], 255);
    // The transfer itself succeeds with status 200; it is the decoding that fails.
    EXPECT_FALSE(image("/notpic").ok);
}

} // namespace
} // namespace ns
