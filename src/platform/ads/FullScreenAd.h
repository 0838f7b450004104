// One interstitial or rewarded video of the advertising SDK. load() starts a request that takes the SDK's
// load time and may fail; show() covers the screen with the ad until the player closes it. The game behind
// is frozen (time scale 0) while it shows, as a phone pauses a game behind a full-screen ad.
//
// A rewarded video plays for the SDK's video time behind a countdown; watched to the end it reports its
// reward once, on the SDK's own thread, to every subscriber. Closed early it reports nothing.
#pragma once

#include "platform/ads/AdRequest.h"
#include "platform/core/ObjectId.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ns {

class AdSdk;
class Engine;

struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class Kind { Interstitial, Rewarded };
    enum class State { Idle, Loading, Loaded, Failed, Showing, Closed };
    using RewardHandler = std::function<void(const AdReward&)>;

    FullScreenAd(AdSdk& sdk, Kind kind, std::string unitId);

    Kind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    bool isShowing() const { return state_ == State::Showing; }

    void load(const AdRequest& request);
    // Shows a loaded ad; false (nothing shown) otherwise.
    bool show();
    // An interstitial let go by its owner; one that is showing stays up until it is closed.
    void destroy();

    // Rewarded videos: called on the SDK's thread when the video was watched to the end.
    void onUserEarnedReward(RewardHandler handler);

    // The overlay's close button; the SDK's countdown. Main thread.
    void close();
    void tick(float realDt);
    float secondsLeft() const { return secondsLeft_; }
    bool earned() const { return earned_; }

private:
    friend class AdSdk;

    AdSdk& sdk_;
    Kind kind_;
    std::string unitId_;
    State state_ = State::Idle;
    float readyIn_ = 0.f;
    float secondsLeft_ = 0.f;
    bool earned_ = false;
    bool released_ = false;
    float savedTimeScale_ = 1.f;
    ObjectId overlay_;
    std::shared_ptr<std::atomic<bool>> creativeReady_;
    std::string creative_;
    std::mutex handlersMutex_;
    std::vector<RewardHandler> handlers_;
};

} // namespace ns
