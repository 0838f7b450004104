/*
 * Carries one ad through its states: load() starts a request, AdSdk::update() settles it as loaded
 * or failed, show() freezes the game, tick() counts a rewarded video down and close() ends it.
 * State changes belong to the main thread. The worker writes the creative's text and calls the
 * reward handlers, so the text is handed over by an atomic flag and the handler list has a mutex.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <limits>
#include <string>

namespace ns {

FullScreenAd::FullScreenAd(AdSdk& sdk, Kind kind, std::string unitId)
    : sdk_(sdk), kind_(kind), unitId_(std::move(unitId)) {}

void FullScreenAd::load(const AdRequest& request) {
    if (state_ == State::Showing || state_ == State::Loading) return;
    state_ = State::Loading;
    // Infinity less any frame time is still infinity, so with Off the ad stays in Loading.
    readyIn_ = sdk_.settings().serve == AdServe::Off ? std::numeric_limits<float>::infinity()
                                                     : sdk_.settings().loadTime();
    // The creative is put together on the SDK's thread while the load time runs out.
    creativeReady_ = std::make_shared<std::atomic<bool>>(false);
    const int n = ++sdk_.creatives_;
    const bool test = request.isTest();
    auto ready = creativeReady_;
    // Keeps the ad alive until the job has run; the ad must therefore be owned by a shared_ptr.
    auto self = shared_from_this();
    sdk_.runOnSdkThread([self, ready, n, test] {
        static constexpr const char* kLines[] = {"Ride the night express to the coast",
                                                 "Six locomotives, twenty lines: which one is yours?",
                                                 "Keep to the limit, keep the stars", "Free coins every day"};
        // The first request has n = 1 and takes the second line; n = 4 wraps round to the first.
        self->creative_ = std::string(test ? "Test ad: " : "") + kLines[n % 4];
        ready->store(true, std::memory_order_release);
    });
}

bool FullScreenAd::show() {
    if (state_ != State::Loaded) return false;
    state_ = State::Showing;
    earned_ = false;
    secondsLeft_ = kind_ == Kind::Rewarded ? sdk_.settings().videoSeconds : 0.f;
    Time& time = sdk_.engine().time();
    // Remembered so that a game already slowed or paused returns to that scale, not to 1.
    savedTimeScale_ = time.timeScale();
    time.setTimeScale(0.f);
    sdk_.buildOverlay(*this);
    return true;
}

void FullScreenAd::destroy() {
    released_ = true;
}

void FullScreenAd::onUserEarnedReward(RewardHandler handler) {
    const std::lock_guard lock(handlersMutex_);
    handlers_.push_back(std::move(handler));
}

void FullScreenAd::close() {
    // The button and the back key may both call this; the second call does nothing.
    if (state_ != State::Showing) return;
    state_ = State::Closed;
    Engine& engine = sdk_.engine();
    engine.destroy(engine.resolve(overlay_));
    overlay_ = {};
    engine.time().setTimeScale(savedTimeScale_);
}

void FullScreenAd::tick(float realDt) {
    if (state_ != State::Showing || kind_ != Kind::Rewarded || earned_) return;
    secondsLeft_ -= realDt;
    GameObject* overlay = sdk_.engine().resolve(overlay_);
    Transform* countdown = overlay ? overlay->transform().find("Countdown") : nullptr;
    Text* text = countdown ? countdown->gameObject().getComponent<Text>() : nullptr;
    if (secondsLeft_ > 0.f) {
        // Rounded up, so 4.2 s left reads 5 and the text never shows 0.
        if (text) text->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_))) + " s";
        return;
    }
    earned_ = true;
    if (text) text->text = "Reward earned: close the video";
    auto self = shared_from_this();
    sdk_.runOnSdkThread([self] {
        std::vector<RewardHandler> handlers;
        {
            const std::lock_guard lock(self->handlersMutex_);
            // The handlers run from a copy without the lock, so one of them may subscribe another
            // without blocking itself.
            handlers = self->handlers_;
        }
        for (auto& h : handlers)
            h(AdReward{});
    });
    // The subscribers have had their call before this frame goes on, so when the reward reaches the game's
    // main loop does not depend on how busy the machine is.
    sdk_.waitIdle();
}

} // namespace ns
