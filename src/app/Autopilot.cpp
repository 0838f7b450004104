#include "app/Autopilot.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/level/LevelData.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/SignalBuilder.h"
#include "trackside/ComboHelp.h"
#include "trackside/Signal.h"
#include "train/AccelLiver.h"
#include "train/Break3D.h"
#include "train/TrainSelfControll.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ns::app {

namespace {

// Planned deceleration for braking curves, m/s^2: gentle enough that the train always makes it.
constexpr float kPlanDecel = 0.35f;
// Speed (speedometer units) to roll into a station's front trigger; the stop registers below 10.
constexpr float kCreepSpeed = 6.f;
// Distance before the stop point at which the creep speed must be reached, metres.
constexpr float kCreepDistance = 40.f;
// Keep this far under a limit (units): XP markers fine above limit + 1.
constexpr float kLimitMargin = 3.f;
// Where to wait before a red signal: the engine this far short of the post (its fine zone starts past it).
constexpr float kSignalStop = 15.f;
// Ask for a junction's branch this far before its fork, metres.
constexpr float kTurnAhead = 400.f;
// Frame time the dead reckoning assumes (the runner's fixed frame).
constexpr float kAssumedFrame = 1.f / 60.f;

bool isLevelScene(const std::string& name) {
    if (name.size() < 6 || name.rfind("Level", 0) != 0) return false;
    return std::all_of(name.begin() + 5, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

GameObject* findDescendant(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (GameObject* g = findDescendant(t.child(i).gameObject(), name)) return g;
    return nullptr;
}

Vec2 centre(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Highest speed (units) at distance d before a point that must be passed at `atPoint` units.
float brakingCurve(float d, float atPoint, float factor) {
    float v = atPoint / factor;
    return std::sqrt(v * v + 2.f * kPlanDecel * std::max(0.f, d)) * factor;
}

} // namespace

std::optional<Autopilot::Mistakes> Autopilot::parseMistakes(const std::string& list, std::string& error) {
    Mistakes m;
    std::stringstream ss(list);
    std::string word;
    while (std::getline(ss, word, ',')) {
        if (word == "overspeed")
            m.overspeed = true;
        else if (word == "nohorn")
            m.noHorn = true;
        else if (word == "wrongbranch")
            m.wrongBranch = true;
        else if (word == "nostop")
            m.neverStop = true;
        else {
            error = "unknown autopilot mistake '" + word + "' (overspeed, nohorn, wrongbranch, nostop)";
            return std::nullopt;
        }
    }
    return m;
}

Autopilot::Autopilot(std::filesystem::path levelsDir, Mistakes mistakes, Input input)
    : levelsDir_(std::move(levelsDir)), mistakes_(mistakes), inputMode_(input),
      trace_(std::getenv("NS_AUTOPILOT_TRACE") != nullptr) {}

Autopilot::~Autopilot() = default;

PointerInput& Autopilot::input() {
    if (auto* p = engine().system<PointerInput>()) return *p;
    return engine().addSystem<PointerInput>();
}

KeyInput& Autopilot::keys() {
    if (auto* k = engine().system<KeyInput>()) return *k;
    return engine().addSystem<KeyInput>();
}

void Autopilot::holdKey(Key key, bool hold) {
    const auto it = std::find(heldKeys_.begin(), heldKeys_.end(), key);
    if (hold == (it != heldKeys_.end())) return;
    if (hold) {
        keys().pressKey(key);
        heldKeys_.push_back(key);
    } else {
        keys().releaseKey(key);
        heldKeys_.erase(it);
    }
}

void Autopilot::releaseKeys() {
    for (Key k : heldKeys_)
        keys().releaseKey(k);
    heldKeys_.clear();
    if (tapKey_ != Key::Unknown) {
        keys().releaseKey(tapKey_);
        tapDown_ = false;
    }
    tapKey_ = Key::Unknown;
}

void Autopilot::tapKey(GameObject* control, Key key) {
    if (!control || !control->activeInHierarchy()) return;
    keys().pressKey(key);
    tapKey_ = key;
    tapDown_ = true;
}

void Autopilot::setThrottleKeys(float value) {
    GameObject* sliderObj =
        TrainController::instance ? engine().resolve(TrainController::instance->AccelSlider) : nullptr;
    Slider* slider = sliderObj ? sliderObj->getComponent<Slider>() : nullptr;
    if (!slider || !sliderObj->activeInHierarchy()) {
        holdKey(Key::W, false);
        holdKey(Key::S, false);
        return;
    }
    // Hold the key until the slider is there; at the ends, all the way.
    const float v = slider->value();
    const float tol = value <= 0.f || value >= 1.f ? 0.001f : 0.015f;
    holdKey(Key::W, v < value - tol);
    holdKey(Key::S, v > value + tol);
}

void Autopilot::driveCabKeys(TrainController& c, float throttle, bool brake) {
    GameObject* train = engine().resolve(c.TrainOnTrack);
    AccelLiver* lever = train ? train->getComponentInChildren<AccelLiver>() : nullptr;
    Camera* cam = lever ? lever->camera() : nullptr;
    if (!lever || !cam || !AccelLiver::enabled || !cam->isActiveAndEnabled()) {
        holdKey(Key::W, false);
        holdKey(Key::S, false);
        holdKey(Key::Space, false);
        return;
    }
    if (brake) {
        holdKey(Key::W, false);
        holdKey(Key::S, false);
        holdKey(Key::Space, true);
        return;
    }
    holdKey(Key::Space, false);
    const bool holding = std::find_if(heldKeys_.begin(), heldKeys_.end(),
                                      [](Key k) { return k == Key::W || k == Key::S; }) != heldKeys_.end();
    // A lever the brake dropped while its key was held stays dropped: let go and press again.
    if (holding && ++cabKeyFrames_ > 1 && !lever->dragging) {
        holdKey(Key::W, false);
        holdKey(Key::S, false);
        return;
    }
    const float gap = throttle - AccelLiver::AccelValue;
    const bool up = gap > 0.004f, down = gap < -0.004f;
    if (!holding && (up || down)) cabKeyFrames_ = 0;
    holdKey(Key::W, up);
    holdKey(Key::S, down);
}

void Autopilot::onSceneUnloaded() {
    releaseKeys(); // KeyInput outlives the scene: let go of what was held
    level_.reset();
    scene_.clear();
    throttleDown_ = hornDown_ = tapDown_ = false; // the old scene's touches went with it
    cab_ = Cab::None;
}

void Autopilot::loadLevel(const std::string& scene) {
    scene_ = scene;
    level_.reset();
    const auto file = levelsDir_ / (scene + ".json");
    if (!std::filesystem::exists(file)) return;
    level_ = std::make_unique<LevelData>(LevelLoader::load(file));

    choices_ = level_->correctChoices();
    if (mistakes_.wrongBranch) choices_.flip();
    route_ = level_->geometry->route(choices_);

    stops_.clear();
    if (!mistakes_.neverStop)
        for (const auto& s : level_->stations)
            if (level_->onRoute(s.at, choices_)) stops_.push_back(s.at.distance);
    std::sort(stops_.begin(), stops_.end());
    // A careful driver also comes to rest before the line runs out.
    // (before the barricade that stands near the end of a dead branch).
    lineEnd_ = level_->geometry->length(route_) - 50.f;
    nextStop_ = 0;
    stopsSeen_ = 0;
    lastS_ = -1.f;
    sinceFix_ = 0;

    hornZones_.clear();
    for (const auto& x : level_->crossings)
        if (level_->onRoute(x.at, choices_))
            hornZones_.push_back({x.at.distance - x.hornFrom, x.at.distance - x.hornTo});

    signals_.clear();
    for (std::size_t i = 0; i < level_->signals.size(); ++i) {
        const auto& sig = level_->signals[i];
        if (sig.post && level_->onRoute(sig.at, choices_))
            signals_.push_back({sig.at.distance - kSignalStop, SignalBuilder::postName(i)});
    }

    forks_.clear();
    for (const auto& j : level_->junctions) {
        const auto& gj = level_->geometry->junctions()[std::size_t(j.index)];
        LevelData::Place fork;
        fork.sequence = gj.sequence;
        if (!level_->onRoute(fork, choices_)) continue;
        forks_.push_back(
            {level_->geometry->offset(route_, gj.fork.position).distance, bool(choices_[std::size_t(j.index)])});
    }
    std::sort(forks_.begin(), forks_.end(), [](const Fork& a, const Fork& b) { return a.distance < b.distance; });
    requested_ = 0;
    engine().log().info("autopilot: driving " + scene + " (" + std::to_string(stops_.size()) + " stops, " +
                        std::to_string(hornZones_.size()) + " crossings, " + std::to_string(forks_.size()) +
                        " junctions)");
}

GameObject* Autopilot::hudObject(const char* name) const {
    GameObject* canvas = engine().find("HUDCanvas");
    return canvas ? findDescendant(*canvas, name) : nullptr;
}

void Autopilot::act() {
    const std::string& scene = engine().scenes().activeSceneName();
    if (scene != scene_) {
        if (!isLevelScene(scene)) {
            scene_ = scene;
            level_.reset();
            return;
        }
        loadLevel(scene);
    }
    if (tapCooldown_ > 0) --tapCooldown_;
    if (throttleCooldown_ > 0) --throttleCooldown_;
    if (throttleDown_) {
        input().touchEnded(kThrottleFinger, throttlePos_);
        throttleDown_ = false;
        throttleCooldown_ = kThrottleEvery;
    }
    if (tapDown_) { // finish last frame's tap: down and up on the same control is a click
        if (tapKey_ != Key::Unknown) {
            keys().releaseKey(tapKey_);
            tapKey_ = Key::Unknown;
        } else {
            input().touchEnded(kTapFinger, tapPos_);
        }
        tapDown_ = false;
        tapCooldown_ = 2;
    }
    TrainController* c = TrainController::instance.get();
    if (!level_ || !c || !c->Scon) return;
    // The save panel, after a mistake made on purpose: give up and let the mistake run its course.
    if (GameObject* panel = engine().resolve(c->SavePannel); panel && panel->activeInHierarchy()) {
        if (!tapDown_ && tapCooldown_ == 0) tap(hudObject("GiveUpButton"));
        return;
    }
    if (readHelps(*c)) return; // the game stands still until the help is closed
    if (c->State != Gamestate::Active && c->State != Gamestate::LevelCompleted) {
        releaseAll();
        return;
    }
    // The door button comes up after the opening shot and at each pick-up: open, then close when it
    // turns into the close button.
    GameObject* door = engine().resolve(c->DoorButton);
    const bool doorShown = door && door->activeInHierarchy();
    if (doorShown && !tapDown_ && tapCooldown_ == 0) {
        if (inputMode_ == Input::Keys)
            tapKey(door, Key::E);
        else
            tap(door);
    }
    if (c->inAction || doorShown) {
        releaseCab();
        setThrottle(0.f);
        holdHorn(false);
    } else {
        drive(*c);
    }
}

float Autopilot::distanceAlong(TrainController& c, bool& ok) const {
    ok = false;
    GameObject* train = engine().resolve(c.TrainOnTrack);
    GameObject* ec = train ? findDescendant(*train, "EngineCollider") : nullptr;
    if (!ec) return 0.f;
    ok = true;
    return level_->geometry->offset(route_, ec->transform().position()).distance;
}

void Autopilot::drive(TrainController& c) {
    const float speed = c.Scon->CurSpeed;
    const float maxSpeed = c.Scon->MaxSpeed;
    const float factor = PrefsSystem::of(engine()).getInt("SelTrain") < 3 ? 4.5f : 5.f;
    // Where the train is: looked up on the line every few frames, carried on by the speed in between.
    if (sinceFix_ <= 0 || lastS_ < 0.f) {
        bool ok = false;
        lastS_ = distanceAlong(c, ok);
        if (!ok) {
            lastS_ = -1.f;
            return;
        }
        sinceFix_ = kFixEvery;
    } else {
        lastS_ += speed / factor * kAssumedFrame;
        --sinceFix_;
    }
    const float s = lastS_;

    float target = mistakes_.overspeed ? maxSpeed : std::min(float(c.curSpeedLimit) - kLimitMargin, maxSpeed - 1.f);
    if (!mistakes_.overspeed)
        for (const auto& z : level_->speedZones)
            if (z.at.distance > s && level_->onRoute(z.at, choices_))
                target = std::min(target, brakingCurve(z.at.distance - s, float(z.limit) - kLimitMargin, factor));
    // The next stop: one that registered is done, and so is one left behind.
    if (c.StationsReached > stopsSeen_) {
        stopsSeen_ = c.StationsReached;
        if (nextStop_ < stops_.size()) ++nextStop_;
    }
    while (nextStop_ < stops_.size() && stops_[nextStop_] < s - 15.f)
        ++nextStop_;
    if (nextStop_ < stops_.size()) {
        float d = stops_[nextStop_] - s - kCreepDistance;
        target = std::min(target, d > 0.f ? brakingCurve(d, kCreepSpeed, factor) : kCreepSpeed);
    }
    target = std::min(target, lineEnd_ > s ? brakingCurve(lineEnd_ - s, 0.f, factor) : 0.f);
    // A red signal ahead: come to rest before it and wait for the other train to cross.
    for (const auto& sig : signals_) {
        if (s > sig.stopAt + kSignalStop * 0.5f) continue;
        GameObject* post = engine().find(sig.post);
        const Signal* signal = post ? post->getComponent<Signal>() : nullptr;
        if (signal && signal->showsStop())
            target = std::min(target, sig.stopAt > s ? brakingCurve(sig.stopAt - s, 0.f, factor) : 0.f);
    }
    target_ = std::max(target, 0.f);

    // Throttle: a proportional hand on the speed error. The brake once clearly too fast, held until the
    // speed is back under the target (the drag it builds up takes a while).
    const float err = target_ - speed;
    GameObject* controls = engine().resolve(c.UIControlles);
    const bool cab = controls && !controls->activeInHierarchy(); // the driver view after a stop
    float throttle = err > 0.f ? std::clamp(0.25f + 0.12f * err, 0.f, 1.f) : 0.f;
    if (target_ >= maxSpeed - 1.f && err > 0.f) throttle = 1.f;
    if (!braking_ && err < -2.5f)
        braking_ = true;
    else if (braking_ && err > -0.5f)
        braking_ = false;
    if (cab) {
        if (inputMode_ == Input::Keys)
            driveCabKeys(c, braking_ ? 0.f : throttle, braking_);
        else
            driveCab(c, braking_ ? 0.f : throttle, braking_);
    } else if (braking_) {
        if (inputMode_ == Input::Keys) holdKey(Key::Space, false); // the cab brake, if held before
        if (!c.Breaking && !tapDown_ && tapCooldown_ == 0) {
            setThrottle(0.f);
            if (inputMode_ == Input::Keys)
                tapKey(hudObject("BrakeButton"), Key::Space);
            else
                tap(hudObject("BrakeButton"));
        }
    } else {
        if (inputMode_ == Input::Keys) holdKey(Key::Space, false);
        setThrottle(throttle);
    }

    if (trace_ && engine().time().frameCount() % 120 == 0)
        engine().log().warning("autopilot: s=" + std::to_string(int(s)) + " speed=" + std::to_string(speed) +
                               " target=" + std::to_string(target_) + " throttle=" + std::to_string(c.Accel) +
                               " limit=" + std::to_string(c.curSpeedLimit) + (c.Breaking ? " braking" : "") +
                               (cab ? " cab" : "") + " lever=" + std::to_string(AccelLiver::AccelValue) + " enabled=" +
                               std::to_string(AccelLiver::enabled) + " keys=" + std::to_string(heldKeys_.size()));
    // Horn through every horn zone.
    bool inZone = false;
    for (const auto& z : hornZones_)
        if (s >= z.from && s <= z.to) inZone = true;
    holdHorn(inZone && !mistakes_.noHorn);

    // The branch before each fork.
    for (const auto& f : forks_) {
        if (f.distance < s) continue;
        int want = f.left ? -1 : 1;
        if (f.distance - s < kTurnAhead && requested_ != want && !tapDown_ && tapCooldown_ == 0) {
            if (inputMode_ == Input::Keys)
                tapKey(hudObject(f.left ? "TurnLeftButton" : "TurnRightButton"), f.left ? Key::A : Key::D);
            else
                tap(hudObject(f.left ? "TurnLeftButton" : "TurnRightButton"));
            requested_ = want;
        }
        break;
    }
}

void Autopilot::setThrottle(float value) {
    if (inputMode_ == Input::Keys) {
        setThrottleKeys(value);
        return;
    }
    GameObject* sliderObj =
        TrainController::instance ? engine().resolve(TrainController::instance->AccelSlider) : nullptr;
    Slider* slider = sliderObj ? sliderObj->getComponent<Slider>() : nullptr;
    if (!slider || !sliderObj->activeInHierarchy() || !slider->handleRect) {
        if (throttleDown_) input().touchEnded(kThrottleFinger, throttlePos_);
        throttleDown_ = false;
        return;
    }
    // Like a player: put the finger on the slider where the value lies, lift it on the next frame, and
    // leave the slider alone in between unless the wanted value has moved on.
    if (throttleDown_ || throttleCooldown_ > 0) return;
    if (std::fabs(slider->value() - value) < (value == 0.f || value == 1.f ? 0.001f : 0.03f)) return;
    // Put the finger where the value lies across the sliding area (the handle's parent).
    Transform* area = slider->handleRect->transform().parent();
    auto* areaRect = area ? area->gameObject().getComponent<RectTransform>() : nullptr;
    if (!areaRect) return;
    const Rect r = areaRect->screenRect();
    float t = std::clamp(value, 0.f, 1.f);
    Vec2 p = centre(r);
    switch (slider->direction) {
    case SliderDirection::LeftToRight:
        p.x = r.x + t * r.width;
        break;
    case SliderDirection::RightToLeft:
        p.x = r.x + (1.f - t) * r.width;
        break;
    case SliderDirection::BottomToTop:
        p.y = r.y + t * r.height;
        break;
    case SliderDirection::TopToBottom:
        p.y = r.y + (1.f - t) * r.height;
        break;
    }
    input().touchBegan(kThrottleFinger, p);
    throttleDown_ = true;
    throttlePos_ = p;
}

void Autopilot::tap(GameObject* control) {
    if (!control || !control->activeInHierarchy()) return;
    auto* rt = control->getComponent<RectTransform>();
    if (!rt) return;
    tapPos_ = centre(rt->screenRect());
    if (trace_)
        engine().log().warning("autopilot: tap " + control->name() + " at " + std::to_string(int(tapPos_.x)) + "," +
                               std::to_string(int(tapPos_.y)));
    input().touchBegan(kTapFinger, tapPos_);
    tapDown_ = true;
}

bool Autopilot::readHelps(TrainController& c) {
    const bool frozen = engine().time().timeScale() == 0.f;
    GameObject* open = nullptr;
    if (combosFor_ != c.gameObject().id()) {
        combosFor_ = c.gameObject().id();
        combos_.clear();
        for (ComboHelp* combo : engine().findObjectsOfType<ComboHelp>(true)) combos_.push_back(combo->gameObject().id());
    }
    for (ObjectId comboId : combos_) {
        GameObject* holder = engine().resolve(comboId);
        ComboHelp* combo = holder && holder->activeInHierarchy() ? holder->getComponent<ComboHelp>() : nullptr;
        if (!combo) continue;
        for (ObjectId page : combo->AllHelps)
            if (GameObject* p = engine().resolve(page); p && p->activeInHierarchy()) open = p;
    }
    // The freezing prompts, then the hints that stay until closed.
    for (ObjectId id : {c.BrakeHelp, c.TurnHelp, c.HornXP, c.SignalHelpr, c.SwipeHelp, c.CameraHelp})
        if (GameObject* p = open ? nullptr : engine().resolve(id); p && p->activeInHierarchy()) open = p;
    const ObjectId openId = open ? open->id() : ObjectId{};
    if (openId != helpOpen_) {
        helpOpen_ = openId;
        readingFrames_ = 0;
    }
    if (!open) return frozen;
    if (++readingFrames_ >= kReadingFrames && !tapDown_ && tapCooldown_ == 0) {
        if (Button* b = open->getComponentInChildren<Button>()) tap(&b->gameObject());
        readingFrames_ = 0;
    }
    return frozen;
}

void Autopilot::holdHorn(bool hold) {
    if (inputMode_ == Input::Keys) {
        GameObject* horn = hudObject("HornButton");
        holdKey(Key::H, hold && horn && horn->activeInHierarchy());
        return;
    }
    if (hold == hornDown_) return;
    GameObject* horn = hudObject("HornButton");
    auto* rt = horn ? horn->getComponent<RectTransform>() : nullptr;
    if (!rt || !horn->activeInHierarchy()) {
        if (hornDown_) input().touchEnded(kHornFinger, {});
        hornDown_ = false;
        return;
    }
    const Vec2 p = centre(rt->screenRect());
    if (hold)
        input().touchBegan(kHornFinger, p);
    else
        input().touchEnded(kHornFinger, p);
    hornDown_ = hold;
}

void Autopilot::releaseCab() {
    if (inputMode_ == Input::Keys) {
        holdKey(Key::W, false);
        holdKey(Key::S, false);
        holdKey(Key::Space, false);
        return;
    }
    if (cab_ != Cab::None) input().mouseUp(0, cabPos_);
    cab_ = Cab::None;
    cabSettling_ = false;
}

void Autopilot::driveCab(TrainController& c, float throttle, bool brake) {
    GameObject* train = engine().resolve(c.TrainOnTrack);
    AccelLiver* lever = train ? train->getComponentInChildren<AccelLiver>() : nullptr;
    Break3D* brakeLever = train ? train->getComponentInChildren<Break3D>() : nullptr;
    Camera* cam = lever ? lever->camera() : nullptr;
    if (!lever || !brakeLever || !cam || !AccelLiver::enabled) {
        releaseCab();
        return;
    }
    const Screen& screen = Screen::of(engine());
    // Aim at the middle of a lever's handle (it stands 0.3 m up from its pivot).
    auto onScreen = [&](GameObject& o) {
        Vec3 p = cam->worldToScreenPoint(o.transform().transformPoint({0.f, 0.15f, 0.f}), screen);
        return Vec2{p.x, p.y};
    };
    const float h = float(screen.height());
    // A press that did not take (the cab camera was off for a spot shot, say) is let go and tried later.
    // The lever answers a press in the frame it is made, so look one call later.
    if (cabSettling_) {
        cabSettling_ = false;
        if (cab_ == Cab::Brake) return;
    }
    if (cab_ == Cab::Throttle && !lever->dragging) {
        releaseCab();
        return;
    }
    if (cab_ == Cab::Brake && !c.Breaking) {
        releaseCab();
        return;
    }
    const bool canGrab = cam->isActiveAndEnabled() && cam->gameObject().activeInHierarchy();
    if (brake && !canGrab && cab_ == Cab::Throttle) {
        // The cab is out of sight (a spot shot): the brake lever cannot be found, so keep hold of the throttle
        // and pull it right back.
        brake = false;
        throttle = 0.f;
    }
    if (brake) {
        // The cab brake brakes while it is held. Let go of the throttle first: a press and a release in one
        // frame would cancel out.
        if (cab_ == Cab::Throttle) {
            releaseCab();
            return;
        }
        if (cab_ == Cab::None && canGrab) {
            cabPos_ = onScreen(brakeLever->gameObject());
            input().mouseDown(0, cabPos_);
            cab_ = Cab::Brake;
            cabSettling_ = true;
        }
        return;
    }
    if (cab_ == Cab::Brake) {
        releaseCab();
        return; // grab the throttle on the next frame
    }
    if (cab_ == Cab::None) {
        if (!canGrab) return;
        cabPos_ = onScreen(lever->gameObject());
        input().mouseDown(0, cabPos_);
        cab_ = Cab::Throttle;
        cabSettling_ = true;
        return;
    }
    // Held: a finger above the lever's reference pushes it, below pulls it, at the reference holds it.
    const float gap = throttle - AccelLiver::AccelValue;
    float y = lever->firstPos * h;
    if (gap > 0.004f)
        y += 0.05f * h;
    else if (gap < -0.004f)
        y -= 0.05f * h;
    if (y != cabPos_.y) {
        cabPos_.y = y;
        input().mouseMove(cabPos_);
    }
}

void Autopilot::releaseAll() {
    if (inputMode_ == Input::Keys) {
        releaseKeys();
        return;
    }
    releaseCab();
    if (throttleDown_) input().touchEnded(kThrottleFinger, throttlePos_);
    throttleDown_ = false;
    holdHorn(false);
}

} // namespace ns::app
