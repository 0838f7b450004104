/*
 * Keeps one manager in _instance across scene changes and cycles its ads: awake requests both
 * kinds, and a Show call that finds its ad loaded shows it and requests the next. A reward goes
 * from the SDK callback through OnRewardedEarned and the main loop to creditReward, which writes
 * the balance and then messages the screen. Without an SDK the requests return early, the ad
 * pointers stay empty and the Show calls do nothing.
 */
#include "ads/AdManager.h"

#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/system/SystemServices.h"

namespace ns {

AdManager* AdManager::_instance = nullptr;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("AdManager", [] { AdManager::_instance = nullptr; });

bool AdManager::defaultTestMode() {
#ifdef NS_ADS_TEST_MODE
    return true;
#else
    return false;
#endif
}

AdManager* AdManager::Instance(Engine& engine) {
    // A manager found here before its awake passes the check there, since _instance is then
    // already this.
    if (!_instance) _instance = engine.findObjectOfType<AdManager>();
    return _instance;
}

void AdManager::awake() {
    // A second manager removes its whole object; its onDestroy then finds _instance pointing
    // elsewhere and leaves the first one registered.
    if (_instance && _instance != this) {
        engine().destroy(gameObject());
        return;
    }
    _instance = this;
    gameObject().dontDestroyOnLoad();
    AdSdk* sdk = AdSdk::of(engine());
    if (!sdk) {
        engine().log().info("ads: no advertising SDK in this run");
        return;
    }
    sdk->initialize([] {});
    RequestRewarded();
    RequestInterstitial();
}

void AdManager::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

AdRequest AdManager::request() const {
    AdRequest r;
    if (_testMode) r.testDevices = {"SIMULATOR", testDeviceId};
    return r;
}

void AdManager::RequestRewarded() {
    AdSdk* sdk = AdSdk::of(engine());
    if (!sdk) return;
    rewarded_ = sdk->createRewarded(rewardedUnitId);
    // The callback holds the engine and not this, so it does not depend on the manager still being
    // there.
    Engine* e = &engine();
    rewarded_->onUserEarnedReward([e](const AdReward&) { OnRewardedEarned(*e); });
    rewarded_->load(request());
}

void AdManager::RequestInterstitial() {
    AdSdk* sdk = AdSdk::of(engine());
    if (!sdk) return;
    interstitial_ = sdk->createInterstitial(interstitialUnitId);
    interstitial_->load(request());
}

bool AdManager::interstitialReady() const {
    return interstitial_ && interstitial_->isLoaded();
}

bool AdManager::rewardedReady() const {
    return rewarded_ && rewarded_->isLoaded();
}

void AdManager::ShowInterstitial() {
    // With nothing loaded the call ends here and asks for no new ad either.
    if (!interstitialReady()) return;
    interstitial_->show();
    // Let go of the one on screen (the SDK keeps it until it is closed) and load the next.
    interstitial_->destroy();
    RequestInterstitial();
}

void AdManager::ShowRewarded() {
    if (!rewardedReady()) return;
    rewarded_->show();
    RequestRewarded();
}

void AdManager::OnRewardedEarned(Engine& engine) {
    engine.mainLoop().post([&engine] { creditReward(engine); });
}

void AdManager::creditReward(Engine& engine) {
    PrefStore& store = PrefsSystem::of(engine);
    // A balance of 1200 becomes 1700. It is written before the message below, so a screen that
    // answers can read the new sum.
    store.setInt("TotalMoney", store.getInt("TotalMoney") + kRewardCoins);
    engine.log().info("ads: rewarded video paid " + std::to_string(kRewardCoins) + " coins");
    // The garage shows the balance; a screen with its balance answers "updateCoins".
    for (GameObject* o : engine.objects())
        if (o->activeInHierarchy() && o->sendMessage(Name("updateCoins")) > 0) break;
}

void AdManager::RateUS() {
    if (storeWebPage.empty()) {
        engine().log().info("ads: no store page is set; the rating link does nothing");
        return;
    }
    SystemServices::of(engine()).openUrl(engine(), storeWebPage + "?id=" + PackageName);
}

} // namespace ns
