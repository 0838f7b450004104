// The run's ad manager over our SDK: one of it, ads kept loaded, and the reward credited on the main loop.
#include "ads/AdManager.h"
#include "ads/ShowRewardedAdButton.h"
#include "app/GameSetup.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <thread>

namespace ns {
namespace {

// An engine with the game's systems installed and its first scene loaded. Member order matters:
// the systems must be installed before sdk and store are looked up, and the engine, declared
// first, is destroyed last. Both scenes create an AdManager, so that going to "Next" brings a
// second one.
struct AdRig {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    AdSdk& sdk = *AdSdk::of(engine);
    PrefStore& store = PrefsSystem::of(engine);
    AdRig() {
        engine.scenes().add("Start", [](Engine& e) { e.createObject("AdManager").addComponent<AdManager>(); });
        engine.scenes().add("Next", [](Engine& e) { e.createObject("AdManager").addComponent<AdManager>(); });
        engine.scenes().loadSceneNow("Start");
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame count, so 0.1 s gives 6 frames even if the
        // float product falls just below 6.
        for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i)
            engine.frame(1.f / 60.f);
    }
};

TEST(AdManager, OneForTheRunWithItsAdsLoadedAndTwoQuickTriggersShowOne) {
    AdRig r;
    AdManager* first = AdManager::Instance(r.engine);
    ASSERT_NE(first, nullptr);
    r.run(1.f);
    EXPECT_TRUE(first->interstitialReady());
    EXPECT_TRUE(first->rewardedReady());
    r.engine.scenes().loadSceneNow("Next");
    // A few frames let the second manager remove itself before the managers are counted.
    r.run(0.1f);
    EXPECT_EQ(AdManager::Instance(r.engine), first);
    EXPECT_EQ(r.engine.findObjectsOfType<AdManager>().size(), 1u);
    EXPECT_TRUE(first->interstitialReady()) << "the copy went; the first kept its loaded ads";

    first->ShowInterstitial();
    // Checked with no frame run since the call: showing starts at once and uses up the loaded ad.
    EXPECT_TRUE(r.sdk.showingFullScreen());
    EXPECT_FALSE(first->interstitialReady()) << "the next one is still loading";
    first->ShowInterstitial(); // dropped
    EXPECT_EQ(r.engine.findObjectsOfType<AdManager>().size(), 1u);
}

TEST(AdManager, AWatchedVideoPaysFiveHundredOnce) {
    AdRig r;
    r.store.setInt("TotalMoney", 100);
    // The first second gives the rewarded ad time to load, and the 7 seconds after the call let
    // the video play out. The 2 seconds further down would show a second payment: 100 + 500 must
    // stay 600.
    r.run(1.f);
    AdManager::Instance(r.engine)->ShowRewarded();
    r.run(7.f);
    EXPECT_EQ(r.store.getInt("TotalMoney"), 600);
    r.run(2.f);
    EXPECT_EQ(r.store.getInt("TotalMoney"), 600);
}

// The main loop changes the total in two steps, a read and then a write. A reward written to the
// store from the other thread between the two would be overwritten and lost, so the exact sum at
// the end shows that rewards are credited on the main loop.
TEST(AdManager, RewardsReportedFromTheSdkThreadLoseNoCoinWhileTheMainLoopWritesCoins) {
    AdRig r;
    r.store.setInt("TotalMoney", 0);
    std::thread sdkThread([&] {
        for (int i = 0; i < 1000; ++i)
            AdManager::OnRewardedEarned(r.engine);
    });
    int mainWrites = 0;
    for (int i = 0; i < 200; ++i) {
        r.store.setInt("TotalMoney", r.store.getInt("TotalMoney") + 1); // the game spending and earning
        ++mainWrites;
        r.engine.frame(1.f / 60.f);
    }
    sdkThread.join();
    // Rewards reported after the loop's last frame are still waiting, so one more frame is needed
    // once the thread has ended.
    r.engine.frame(1.f / 60.f);
    EXPECT_EQ(r.store.getInt("TotalMoney"), 1000 * AdManager::kRewardCoins + mainWrites);
}

TEST(AdManager, TheRatingLinkOpensTheStorePageOfTheGameThroughTheSystem) {
    AdRig r;
    std::vector<std::string> opened;
    // The opener takes the place of the system's own, so the test records the address and no
    // browser opens.
    SystemServices::of(r.engine).setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    AdManager* m = AdManager::Instance(r.engine);
    m->RateUS();
    m->storeWebPage = "javascript:alert(1)//";
    m->RateUS(); // refused: not an http(s) link
    // One address after two calls shows that the second never reached the opener. It is an ASSERT
    // because the next line reads opened[0].
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string(StoreLinks::kDetails) + "?id=" + m->PackageName);
}

TEST(AdManager, WithoutAManagerOrAnSdkEveryPlacementDoesNothing) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    // No scene is loaded yet, so there is no manager to find.
    EXPECT_EQ(AdManager::Instance(engine), nullptr);
    engine.scenes().add("S", [](Engine& e) { e.createObject("AdManager").addComponent<AdManager>(); });
    engine.scenes().loadSceneNow("S");
    AdManager* m = AdManager::Instance(engine);
    ASSERT_NE(m, nullptr);
    // Both calls come before any frame has run since the scene loaded, so they must cope with
    // having no ad ready.
    m->ShowInterstitial();
    m->ShowRewarded();
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(m->interstitialReady());
}

} // namespace
} // namespace ns

namespace ns {
namespace {

// Each pass builds a new engine, so nothing carries over from the pass with ads. Without a manager
// the button must no longer be found by name, there is nothing to click, and no full-screen ad may
// show.
TEST(ShowRewardedAdButton, AClickPlaysAVideoAndWithoutAdsTheButtonHides) {
    for (const bool withAds : {true, false}) {
        Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        AdSdk& sdk = *AdSdk::of(engine);
        engine.scenes().add("S", [withAds](Engine& e) {
            if (withAds) e.createObject("AdManager").addComponent<AdManager>();
            GameObject& b = e.createObject("VideoButton");
            b.addComponent<Button>();
            b.addComponent<ShowRewardedAdButton>();
        });
        engine.scenes().loadSceneNow("S");
        // 60 frames make one second, time for the video to load or for the button to hide.
        for (int i = 0; i < 60; ++i)
            engine.frame(1.f / 60.f);
        GameObject* button = engine.find("VideoButton");
        EXPECT_EQ(button != nullptr, withAds);
        if (button) button->getComponent<Button>()->onClick.invoke();
        EXPECT_EQ(sdk.showingFullScreen(), withAds);
    }
}

} // namespace
} // namespace ns
