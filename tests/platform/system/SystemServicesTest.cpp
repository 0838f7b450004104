/*
 * Checks which links are accepted for opening, that a refused link is stopped before the installed
 * opener is called, and that quitting only has to raise a flag the program can read.
 */
#include "platform/system/SystemServices.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using ns::SystemServices;

TEST(SystemServices, OpensOnlyPlainWebLinks) {
    // The refused entries have another scheme or none, lack a host, or carry spaces and shell
    // characters.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"https://nextstop.example/store?id=1", true},
        {"http://nextstop.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.example/ ; rm -rf ~", false},
        {"https://x.example/$(reboot)\n", false},
        {"https://", false},
        {"https:///etc", false},
        {"", false},
        {"-h", false},
    };
    for (auto [url, ok] : cases)
        EXPECT_EQ(SystemServices::isSafeUrl(url), ok) << url;
}

TEST(SystemServices, RefusedLinksNeverReachTheOpener) {
    ns::Engine engine;
    auto& s = engine.addSystem<SystemServices>();
    std::vector<std::string> seen;
    // The opener records instead of launching anything, so the list shows exactly what got
    // through.
    s.setOpener([&](const std::string& u) {
        seen.push_back(u);
        return true;
    });
    EXPECT_FALSE(s.openUrl(engine, "ftp://x.example/"));
    EXPECT_TRUE(s.openUrl(engine, "https://x.example/a"));
    EXPECT_EQ(seen, std::vector<std::string>{"https://x.example/a"});
    EXPECT_FALSE(s.quitRequested());
    s.quit();
    EXPECT_TRUE(s.quitRequested());
}
