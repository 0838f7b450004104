// The advertising SDK: loads that take their time and can fail, full-screen ads over a frozen game, rewards
// reported on the SDK's own thread, banners.
#include "platform/ads/AdSdk.h"

#include "platform/Registries.h"
#include "platform/ads/bannerAd.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ns {
namespace {

// Members are built in the order they are declared, so the registries are in place before the
// screen, input and event systems, and the SDK joins last with the settings under test. Scene "S"
// is registered empty, just so that a test can load it.
struct SdkRig {
    Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    Screen& screen = engine.addSystem<Screen>(1280, 800);
    PointerInput& input = engine.addSystem<PointerInput>();
    EventSystem& events = engine.addSystem<EventSystem>();
    AdSdk& sdk;
    explicit SdkRig(AdSettings s = {}) : sdk(engine.addSystem<AdSdk>(s)) { engine.scenes().add("S", [](Engine&) {}); }
    // Turns seconds into whole frames of 1/60 s, rounding to the nearest: 0.3 s is 18 frames.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i)
            engine.frame(1.f / 60.f);
    }
    // Presses and releases at the centre of the close button, then runs one frame so that the tap
    // is handled. A missing button ends this helper through ASSERT_NE, but the calling test goes
    // on.
    void tapClose() {
        GameObject* close = engine.find("AdCloseButton");
        ASSERT_NE(close, nullptr);
        const Vec2 at = close->getComponent<RectTransform>()->screenRect().center();
        input.mouseDown(0, at);
        input.mouseUp(0, at);
        run(1.f / 60.f);
    }
};

TEST(AdSdk, LoadsTakeTheirTimeAndEachServingModeKeepsItsWord) {
    struct Case {
        AdServe serve;
        float readyAfter; // < 0: never loads
    };
    for (const Case c : {Case{AdServe::On, 0.5f}, Case{AdServe::Slow, 5.f}, Case{AdServe::Fail, -1.f},
                         Case{AdServe::Off, -1.f}}) {
        SCOPED_TRACE(static_cast<int>(c.serve));
        AdSettings s;
        s.serve = c.serve;
        SdkRig r(s);
        auto ad = r.sdk.createInterstitial("unit");
        ad->load({});
        r.run(0.3f);
        EXPECT_FALSE(ad->isLoaded());
        EXPECT_FALSE(ad->show()) << "a show while loading is dropped";
        // With this, 6.3 s have passed since the load began, which covers even the 5 s of the slow
        // mode.
        r.run(6.f);
        EXPECT_EQ(ad->isLoaded(), c.readyAfter > 0.f);
        if (c.serve == AdServe::Fail) {
            EXPECT_EQ(ad->state(), FullScreenAd::State::Failed);
        }
    }
}

TEST(AdSdk, AnInterstitialCoversTheGameUntilItsCloseButton) {
    SdkRig r;
    r.engine.time().setTimeScale(1.f);
    auto ad = r.sdk.createInterstitial("unit");
    ad->load({});
    r.run(1.f);
    ASSERT_TRUE(ad->show());
    EXPECT_TRUE(r.sdk.showingFullScreen());
    EXPECT_EQ(r.engine.time().timeScale(), 0.f);
    r.engine.scenes().loadSceneNow("S"); // a scene change under the ad keeps it up
    EXPECT_NE(r.engine.find("AdOverlay"), nullptr);
    // Dropping the handle must not take down the overlay or lose the time scale to go back to: the
    // close button below still has to work.
    ad.reset(); // released by its owner while it shows
    r.run(0.5f);
    r.tapClose();
    r.run(0.1f);
    EXPECT_FALSE(r.sdk.showingFullScreen());
    EXPECT_EQ(r.engine.find("AdOverlay"), nullptr);
    EXPECT_EQ(r.engine.time().timeScale(), 1.f);
}

TEST(AdSdk, ARewardedVideoReportsOnceOnItsOwnThreadOnlyWhenWatchedToTheEnd) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        SdkRig r;
        auto ad = r.sdk.createRewarded("unit");
        // The reward callback runs on another thread and writes these two through references,
        // hence the atomics.
        std::atomic<int> reports{0};
        std::atomic<bool> offMain{false};
        const auto mainThread = std::this_thread::get_id();
        ad->onUserEarnedReward([&](const AdReward&) {
            ++reports;
            offMain = std::this_thread::get_id() != mainThread;
        });
        ad->load({});
        r.run(1.f);
        ASSERT_TRUE(ad->show());
        // Six seconds play the video to its end, two leave it unfinished when the close button is
        // tapped.
        r.run(watched ? 6.f : 2.f);
        r.tapClose();
        r.run(3.f);
        // Waits for the SDK's pending work before the counters are read. They are locals captured
        // by reference, so a callback still to come would write to them after the loop body had
        // ended.
        r.sdk.waitIdle();
        EXPECT_EQ(reports.load(), watched ? 1 : 0);
        if (watched) {
            EXPECT_TRUE(offMain.load());
        }
    }
}

TEST(AdSdk, BannersShowOneAtATimeOnceServedAndNeverWhenServingIsOff) {
    for (const AdServe serve : {AdServe::On, AdServe::Off}) {
        AdSettings s;
        s.serve = serve;
        SdkRig r(s);
        bannerAd& b = r.sdk.banner();
        b.ShowBanner();
        r.run(1.f);
        EXPECT_EQ(b.normal->activeSelf(), serve == AdServe::On);
        // No frame runs between this call and the checks: the switch takes effect at once, and
        // isMediumBanner follows the request even when serving is off and neither banner is
        // visible.
        b.ShowMediumBanner();
        EXPECT_TRUE(b.isMediumBanner);
        EXPECT_FALSE(b.normal->activeSelf());
        EXPECT_EQ(b.medium->activeSelf(), serve == AdServe::On);
        b.ShowBanner();
        EXPECT_FALSE(b.isMediumBanner);
        EXPECT_FALSE(b.medium->activeSelf());
    }
}

} // namespace
} // namespace ns
