// Our advertising SDK: loads that take time and can fail, prepared on the SDK's own worker thread; full-screen
// interstitials and rewarded videos drawn over the game with a close button; a normal and a medium banner.
// Rewards are reported on the SDK's thread, as a real SDK does: the game hands them to its main loop.
//
// Timing counts real (unscaled) seconds; in a headless run those come from the frame times, so runs repeat.
#pragma once

#include "platform/ads/AdSettings.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/System.h"
#include "platform/render/Vec2.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ns {

class bannerAd;
class Engine;

class AdSdk : public System {
public:
    static constexpr int kFullScreenSortingOrder = 1000;
    static constexpr int kMediumBannerSortingOrder = 900;
    // Under the game's own screens, so a banner never covers a control.
    static constexpr int kBannerSortingOrder = 5;
    // The normal banner's strip at the bottom centre, in the screens' reference units: a screen keeps its
    // controls out of it.
    static constexpr float kNormalBannerWidth = 320.f;
    static constexpr float kNormalBannerHeight = 50.f;

    explicit AdSdk(AdSettings settings = {});
    ~AdSdk() override;

    // The engine's SDK, or nullptr when the game runs without one.
    static AdSdk* of(Engine& engine);

    const AdSettings& settings() const { return settings_; }
    // `done` runs on the main loop once the SDK is ready.
    void initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }

    std::shared_ptr<FullScreenAd> createInterstitial(std::string unitId);
    std::shared_ptr<FullScreenAd> createRewarded(std::string unitId);
    // The one banner of the run (made on first use, kept across scenes).
    bannerAd& banner();
    // True while an interstitial or a rewarded video covers the screen.
    bool showingFullScreen() const;
    // How many requests were loaded, for tests and logs.
    int loadsServed() const { return served_; }

    // Runs `work` on the SDK's thread; waitIdle() returns once everything handed over so far has run.
    void runOnSdkThread(std::function<void()> work);
    void waitIdle();

    void update(float dt) override;
    void lateUpdate() override;
    void onSceneUnloaded() override;

private:
    friend class FullScreenAd;

    std::shared_ptr<FullScreenAd> track(std::shared_ptr<FullScreenAd> ad);
    void buildOverlay(FullScreenAd& ad);
    void workerLoop();

    AdSettings settings_;
    bool initialized_ = false;
    float initIn_ = -1.f;
    std::function<void()> initDone_;
    int served_ = 0;
    int creatives_ = 0;
    std::vector<std::shared_ptr<FullScreenAd>> ads_;
    ObjectId banner_;
    // Every element of the SDK's screens with its place from its anchors, laid out again when the screen's size
    // changes.
    std::vector<std::pair<ObjectId, Vec2>> placed_;
    int layoutW_ = -1, layoutH_ = -1;
    float bannerIn_ = 0.f; // until the banner is served

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace ns
