/*
 * Runs ad loads, the overlay, the banner and a worker thread from one object. The main loop's
 * update() counts down the start, load, video and banner timers and changes the ads' states; the
 * worker only runs queued jobs, such as preparing a creative or reporting a reward. The job queue
 * and its two flags are shared between the threads under one mutex. Screens are built from small
 * helpers that also record each element's place, so that lateUpdate() can restore it after a
 * resize.
 */
#include "platform/ads/AdSdk.h"

#include "platform/ads/bannerAd.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ns {

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

// The anchor serves as pivot too, so pos is the gap between matching points of element and parent.
// With anchor {1, 1} and pos {-24, -24} the element's top right corner sits 24 units in from both
// edges.
GameObject& element(Engine& e, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    std::vector<std::pair<ObjectId, Vec2>>& placed) {
    GameObject& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors(anchor, anchor);
    rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(pos);
    placed.emplace_back(o.id(), pos);
    return o;
}

Text& text(GameObject& o, const std::string& content, int size, Color color = Color::white()) {
    auto& t = o.addComponent<Text>();
    t.text = content;
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = color;
    // Labels take no touches, so a press goes on to whatever lies beneath them.
    t.raycastTarget = false;
    return t;
}

GameObject& screenCanvas(Engine& e, const char* name, int order) {
    GameObject& root = e.createObject(name);
    root.addComponent<RectTransform>();
    auto& c = root.addComponent<Canvas>();
    c.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    c.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    c.matchWidthOrHeight = 0.5f;
    c.sortingOrder = order;
    root.dontDestroyOnLoad();
    return root;
}

} // namespace

// The thread starts in this initializer and uses the mutex, the queue and the flags at once, so
// worker_ must stay the last member declared.
AdSdk::AdSdk(AdSettings settings) : settings_(settings), worker_([this] { workerLoop(); }) {}

// Jobs still queued are run before the join returns, because the worker leaves only when the queue
// is empty.
AdSdk::~AdSdk() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot check the flag, miss the change and then sleep
        // through the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

AdSdk* AdSdk::of(Engine& engine) {
    return engine.system<AdSdk>();
}

void AdSdk::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, nothing left
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so waitIdle() cannot find an empty queue while the
        // last job is still to run.
        busy_ = true;
        // The job runs without the lock; otherwise a job that queues another one would block on
        // itself.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void AdSdk::runOnSdkThread(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(work));
    }
    wake_.notify_one();
}

// Must not be called from a job: busy_ stays true while that job runs, so the wait would never
// end.
void AdSdk::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

// Only starts the clock; update() makes the call. A negative initIn_ means that no start is
// pending.
void AdSdk::initialize(std::function<void()> done) {
    initDone_ = std::move(done);
    initIn_ = settings_.initSeconds;
}

// The SDK holds its own pointer, so a loading or showing ad lives on when its owner lets go.
std::shared_ptr<FullScreenAd> AdSdk::track(std::shared_ptr<FullScreenAd> ad) {
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<FullScreenAd> AdSdk::createInterstitial(std::string unitId) {
    return track(std::make_shared<FullScreenAd>(*this, FullScreenAd::Kind::Interstitial, std::move(unitId)));
}

std::shared_ptr<FullScreenAd> AdSdk::createRewarded(std::string unitId) {
    return track(std::make_shared<FullScreenAd>(*this, FullScreenAd::Kind::Rewarded, std::move(unitId)));
}

bool AdSdk::showingFullScreen() const {
    return std::any_of(ads_.begin(), ads_.end(), [](const auto& a) { return a->isShowing(); });
}

void AdSdk::update(float) {
    // Unscaled time, because a showing ad sets the time scale to 0 and its countdown must still
    // run.
    const float dt = engine().time().unscaledDeltaTime();
    // The back key (Escape) closes a full-screen ad, as its close button does.
    if (auto* pointer = engine().system<PointerInput>(); pointer && pointer->backKeyDown())
        for (auto& ad : ads_)
            if (ad->isShowing()) ad->close();
    // Fires once, when the clock passes below zero: with 0.2 s and frames of 0.15 s it goes 0.05,
    // then -0.1, and stays negative.
    if (initIn_ >= 0.f && (initIn_ -= dt) < 0.f) {
        initialized_ = true;
        // The member is emptied before the call, so a callback that calls initialize() again keeps
        // its new handler. Ads it creates join ads_ before the loop below starts walking it.
        if (initDone_) std::exchange(initDone_, nullptr)();
    }
    for (auto& ad : ads_) {
        if (ad->state_ == FullScreenAd::State::Loading && (ad->readyIn_ -= dt) <= 0.f) {
            // The creative's preparation is short; the load is due, so wait for it if it is still running.
            while (!ad->creativeReady_->load(std::memory_order_acquire))
                waitIdle();
            const bool ok = settings_.serve != AdServe::Fail;
            ad->state_ = ok ? FullScreenAd::State::Loaded : FullScreenAd::State::Failed;
            if (ok) ++served_;
            engine().log().info(std::string("ads: ") + (ad->kind_ == FullScreenAd::Kind::Rewarded ? "rewarded video" : "interstitial") +
                                (ok ? " loaded" : " failed to load"));
        }
        ad->tick(dt);
    }
    // Ads their owners let go of, once they are no longer on screen.
    std::erase_if(ads_, [](const auto& a) {
        // A count of one means that only ads_ still holds the ad. A job waiting on the worker has
        // its own pointer and counts too.
        return a.use_count() == 1 && !a->isShowing() && a->state_ != FullScreenAd::State::Loading;
    });
    if (GameObject* b = engine().resolve(banner_)) {
        auto* ban = b->getComponent<bannerAd>();
        // The clock runs only while a banner is still due. The refresh then shows whichever banner
        // was asked for in the meantime.
        if (ban && !ban->served && settings_.serve != AdServe::Off && settings_.serve != AdServe::Fail &&
            (bannerIn_ -= dt) <= 0.f) {
            ban->served = true;
            ban->refresh();
        }
    }
}

void AdSdk::lateUpdate() {
    // An element keeps its place relative to its parent's pivot, so after the window changes size the banner
    // would float off its edge: put every element back at its place from its anchors.
    const Screen* screen = engine().system<Screen>();
    // The stored size starts at -1, so the first frame with a screen also does a layout.
    if (!screen || (screen->width() == layoutW_ && screen->height() == layoutH_)) return;
    layoutW_ = screen->width();
    layoutH_ = screen->height();
    std::erase_if(placed_, [&](const std::pair<ObjectId, Vec2>& p) {
        GameObject* o = engine().resolve(p.first);
        // Elements of overlays destroyed since the last layout leave the list here.
        if (!o) return true;
        if (auto* rt = o->getComponent<RectTransform>()) rt->setAnchoredPosition(p.second);
        return false;
    });
}

void AdSdk::onSceneUnloaded() {}

void AdSdk::buildOverlay(FullScreenAd& ad) {
    Engine& e = engine();
    GameObject& root = screenCanvas(e, "AdOverlay", kFullScreenSortingOrder);
    ad.overlay_ = root.id();
    GameObject& back = e.createObject("Backdrop", &root);
    auto& brt = back.addComponent<RectTransform>();
    // Stretched to all four corners with no extra size, it follows the canvas by itself and needs
    // no entry in placed_.
    brt.setAnchors({0.f, 0.f}, {1.f, 1.f});
    brt.sizeDelta = {0.f, 0.f};
    auto& shade = back.addComponent<Image>();
    shade.color = {0.03f, 0.05f, 0.1f, 0.96f};
    shade.raycastTarget = true; // the game behind gets no touches
    const bool rewarded = ad.kind_ == FullScreenAd::Kind::Rewarded;
    text(element(e, "AdTitle", root, kCentre, {0.f, 200.f}, {900.f, 60.f}, placed_),
         rewarded ? "Rewarded video" : "Advertisement", 40, Color{1.f, 0.84f, 0.3f, 1.f});
    text(element(e, "Creative", root, kCentre, {0.f, 40.f}, {1000.f, 120.f}, placed_), ad.creative_, 44);
    // FullScreenAd::tick() finds this element by its name, so the two names must match.
    if (rewarded)
        text(element(e, "Countdown", root, kCentre, {0.f, -120.f}, {800.f, 60.f}, placed_),
             "Reward in " + std::to_string(static_cast<int>(settings_.videoSeconds)) + " s", 34);
    // The hint ends 108 units from the right edge; the button covers 24 to 96, which leaves a gap
    // of 12.
    text(element(e, "CloseHint", root, {1.f, 1.f}, {-108.f, -30.f}, {200.f, 60.f}, placed_), "Close  [Esc]", 24);
    GameObject& close = element(e, "AdCloseButton", root, {1.f, 1.f}, {-24.f, -24.f}, {72.f, 72.f}, placed_);
    auto& img = close.addComponent<Image>();
    img.sprite = "close_button";
    auto& button = close.addComponent<Button>();
    // A strong pointer here would keep the ad's count above one for as long as the button exists.
    std::weak_ptr<FullScreenAd> weak = ad.shared_from_this();
    button.onClick.addListener([weak] {
        if (auto a = weak.lock()) a->close();
    });
}

bannerAd& AdSdk::banner() {
    if (GameObject* b = engine().resolve(banner_))
        if (auto* ban = b->getComponent<bannerAd>()) return *ban;
    Engine& e = engine();
    auto makeBanner = [&](const char* name, int order, Vec2 anchor, Vec2 size, const char* line) -> GameObject& {
        GameObject& root = screenCanvas(e, name, order);
        GameObject& strip = element(e, "Banner", root, anchor, {0.f, 0.f}, size, placed_);
        auto& img = strip.addComponent<Image>();
        img.sprite = "rounded";
        img.type = ImageType::Sliced;
        img.color = {0.95f, 0.95f, 0.9f, 0.92f};
        img.raycastTarget = false;
        text(element(e, "Text", strip, kCentre, {0.f, 0.f}, size, placed_), line, 20, Color{0.1f, 0.1f, 0.15f, 1.f});
        // Both roots start hidden; bannerAd::refresh() switches them on.
        root.setActive(false);
        return root;
    };
    GameObject& normal = makeBanner("NormalBanner", kBannerSortingOrder, {0.5f, 0.f},
                                    {kNormalBannerWidth, kNormalBannerHeight}, "Ad: Free coins every day");
    GameObject& medium = makeBanner("MediumBanner", kMediumBannerSortingOrder, {0.f, 0.f}, {300.f, 250.f},
                                    "Ad: Ride the night express to the coast");
    auto& ban = normal.addComponent<bannerAd>();
    // The load time counts from the first use of the banner, not from the start of the SDK.
    bannerIn_ = settings_.loadTime();
    ban.normal = &normal;
    ban.medium = &medium;
    banner_ = normal.id();
    return ban;
}

} // namespace ns
