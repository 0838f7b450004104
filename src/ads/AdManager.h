// The one ad manager of the run: it starts the advertising SDK, keeps one interstitial and one rewarded video
// loaded, shows them when asked and pays 500 coins for a rewarded video watched to the end. The SDK reports
// the reward on its own thread; the credit is handed to the main loop, so the store and the screen are only
// ever touched there, once per earned video.
#pragma once

#include "frontend/StoreLinks.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace ns {

class FullScreenAd;
struct AdRequest;

class AdManager : public Component {
    NS_MESSAGES(AdManager, NS_MSG(ShowInterstitial), NS_MSG(ShowRewarded), NS_MSG(RateUS))
public:
    static constexpr int kRewardCoins = 500;

    // Test devices on every request; a build setting, off in a release build.
    bool _testMode = defaultTestMode();
    std::string PackageName = "org.nextstop.game";
    std::string interstitialUnitId = "nextstop-interstitial";
    std::string rewardedUnitId = "nextstop-rewarded";
    std::string testDeviceId = "NEXTSTOP-TEST-DEVICE";
    // The store's web page of the game: this followed by "?id=" and PackageName (a build setting, as the
    // other store links).
    std::string storeWebPage = StoreLinks::kDetails;

    static AdManager* _instance;
    // The live manager, or the first one in the loaded scenes; nullptr when there is none.
    static AdManager* Instance(Engine& engine);

    AdManager() = default;
    AdManager(const AdManager&) = default;

    void awake() override;
    void onDestroy() override;

    void ShowInterstitial();
    void ShowRewarded();
    // The SDK's earned-reward notification, on the SDK's thread: hands the credit to the main loop.
    static void OnRewardedEarned(Engine& engine);
    // On the main loop: +500 coins in "TotalMoney", and the garage's balance shows it.
    static void creditReward(Engine& engine);
    void RateUS();

    bool interstitialReady() const;
    bool rewardedReady() const;
    static bool defaultTestMode();

private:
    void RequestInterstitial();
    void RequestRewarded();
    AdRequest request() const;

    std::shared_ptr<FullScreenAd> interstitial_;
    std::shared_ptr<FullScreenAd> rewarded_;
};

} // namespace ns
