#include "app/Autopilot.h"

#include "app/DrivePlanner.h"

#include "level/ProgressKeys.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/hud/LevelHudBuilder.h"
#include "scenes/level/LevelData.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/SignalBuilder.h"
#include "scenes/trains/Locomotives.h"
#include "scenes/trains/TrainPrefab.h"
#include "trackside/CheckCollisions.h"
#include "trackside/ComboHelp.h"
#include "trackside/Signal.h"
#include "train/AccelLiver.h"
#include "train/Break3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ns::app {

namespace {

// Where to wait before a red signal: the engine this far short of the post (its fine zone starts past it).
constexpr float kSignalStop = 15.f;
// Ask for a junction's branch this far before its fork, metres.
constexpr float kTurnAhead = 400.f;
// Frame time the dead reckoning assumes (the runner's fixed frame).
constexpr float kAssumedFrame = 1.f / 60.f;
// How far above or below its grab point the hand holds a cab lever to move it, in screen heights (past the
// lever's dead band of 0.02).
constexpr float kLeverPush = 0.05f;
// Throttle the hand counts as "there".
constexpr float kSliderNear = 0.03f;
constexpr float kLeverNear = 0.01f;

int shownNumber(const GameObject* o, int otherwise) {
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    if (!t || t->text.empty()) return otherwise;
    char* end = nullptr;
    const long v = std::strtol(t->text.c_str(), &end, 10);
    return end == t->text.c_str() ? otherwise : int(v);
}

bool shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

bool isLevelScene(const std::string& name) {
    if (name.size() < 6 || name.rfind("Level", 0) != 0) return false;
    return std::all_of(name.begin() + 5, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

Vec2 centre(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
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

void Autopilot::setLevelFile(const std::string& scene, std::filesystem::path file) {
    fileScene_ = scene;
    levelFile_ = std::move(file);
}

PointerInput& Autopilot::input() {
    return engine().installed<PointerInput>("PointerInput");
}

KeyInput& Autopilot::keys() {
    return engine().installed<KeyInput>("KeyInput");
}

// ---- the hand on the screen ---------------------------------------------------------------------------------

void Autopilot::press(Vec2 at, Grip grip) {
    if (grip_ != Grip::None) letGo();
    at_ = pressAt_ = at;
    input().mouseMove(at);
    input().mouseDown(0, at);
    grip_ = grip;
    gripFrames_ = 0;
}

void Autopilot::moveTo(Vec2 at) {
    if (at == at_) return;
    at_ = at;
    input().mouseMove(at);
}

void Autopilot::letGo() {
    if (grip_ != Grip::None) input().mouseUp(0, at_);
    grip_ = Grip::None;
    handRest_ = std::max(handRest_, 2);
}

void Autopilot::click(GameObject* control) {
    if (!control || !control->activeInHierarchy()) return;
    auto* rt = control->getComponent<RectTransform>();
    if (!rt) return;
    if (trace_) engine().log().warning("autopilot: click " + control->name());
    press(centre(rt->screenRect()), Grip::Click);
}

// ---- the keys -----------------------------------------------------------------------------------------------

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

void Autopilot::tapKey(Key key) {
    if (tapKey_ != Key::Unknown) return;
    keys().pressKey(key);
    tapKey_ = key;
}

void Autopilot::releaseKeys() {
    for (Key k : heldKeys_)
        keys().releaseKey(k);
    heldKeys_.clear();
    if (tapKey_ != Key::Unknown) keys().releaseKey(tapKey_);
    tapKey_ = Key::Unknown;
}

void Autopilot::releaseAll() {
    if (grip_ != Grip::None) letGo();
    releaseKeys();
}

void Autopilot::onSceneUnloaded() {
    // The input systems outlive the scene: let go of what was held.
    releaseAll();
    level_.reset();
    scene_.clear();
    found_.clear();
}

// ---- what the screen shows ----------------------------------------------------------------------------------

GameObject* Autopilot::hudObject(const char* name) const {
    GameObject* canvas = found_.active(engine(), "HUDCanvas");
    return canvas ? found_.descendant(engine(), *canvas, name) : nullptr;
}

GameObject* Autopilot::cabLever(TrainController& c, bool brake) const {
    GameObject* train = c.TrainOnTrack.get();
    if (!train) return nullptr;
    if (brake) {
        Break3D* b = found_.inChildren<Break3D>(engine(), *train);
        return b ? &b->gameObject() : nullptr;
    }
    AccelLiver* l = found_.inChildren<AccelLiver>(engine(), *train);
    return l ? &l->gameObject() : nullptr;
}

bool Autopilot::cabInSight(TrainController& c) const {
    GameObject* train = c.TrainOnTrack.get();
    AccelLiver* lever = train ? found_.inChildren<AccelLiver>(engine(), *train) : nullptr;
    Camera* cam = lever ? lever->camera() : nullptr;
    if (!cam || !cam->isActiveAndEnabled()) return false;
    // A spot shot or an action shot drawn over the cab hides it (the registry holds the cameras that are on).
    if (const RenderRegistry* r = RenderRegistry::find(engine()))
        for (Camera* other : r->cameras.items())
            if (other != cam && other->isActiveAndEnabled() && other->depth > cam->depth) return false;
    return true;
}

Vec2 Autopilot::leverOnScreen(TrainController& c, GameObject& lever) const {
    GameObject* train = c.TrainOnTrack.get();
    AccelLiver* throttle = train ? found_.inChildren<AccelLiver>(engine(), *train) : nullptr;
    Camera* cam = throttle ? throttle->camera() : nullptr;
    if (!cam) return {};
    // The middle of the handle (it stands 0.3 m up from its pivot).
    const Vec3 p = cam->worldToScreenPoint(lever.transform().transformPoint({0.f, 0.15f, 0.f}), Screen::of(engine()));
    return {p.x, p.y};
}

Autopilot::Sight Autopilot::look(TrainController& c) {
    Sight v;
    v.hud = shown(c.HUD);
    v.paused = shown(c.PausePanel);
    v.door = shown(c.DoorButton);
    v.cab = v.hud && !shown(c.UIControlles);
    if (v.hud) {
        const int speed = shownNumber(hudObject("SpeedText"), int(lastSpeed_));
        // The display cuts the fraction off, and shows the top speed from 2 below it.
        lastSpeed_ = speed >= int(maxSpeed_) ? maxSpeed_ - 1.f : float(speed) + 0.5f;
        if (speed == 0) lastSpeed_ = 0.f;
    }
    v.speed = lastSpeed_;
    v.limit = shownNumber(hudObject("SpeedLimitText"), 50);
    if (v.cab) {
        GameObject* lever = cabLever(c, false);
        AccelLiver* l = lever ? lever->getComponent<AccelLiver>() : nullptr;
        const float travel = l ? l->max - l->min : 0.f;
        if (l && travel > 0.f)
            v.throttleShown = Quat::angle(l->originalRotation, lever->transform().localRotation()) / travel;
    } else if (GameObject* o = c.AccelSlider.get()) {
        if (Slider* slider = o->getComponent<Slider>()) v.throttleShown = slider->normalizedValue();
    }
    v.message = shown(c.msgText);
    return v;
}

bool Autopilot::whereAmI(TrainController& c, const Sight& sight) {
    // Where the train is in the picture, looked up on the map every few frames, carried on by the speed display.
    if (sinceFix_ <= 0 || lastS_ < 0.f) {
        GameObject* train = c.TrainOnTrack.get();
        GameObject* ec = train ? found_.descendant(engine(), *train, "EngineCollider") : nullptr;
        if (!ec) {
            lastS_ = -1.f;
            return false;
        }
        lastS_ = level_->geometry->offset(route_, ec->transform().position()).distance;
        sinceFix_ = kFixEvery;
    } else {
        lastS_ += sight.speed / factor_ * kAssumedFrame;
        --sinceFix_;
    }
    return true;
}

// ---- a frame ------------------------------------------------------------------------------------------------

void Autopilot::act() {
    const std::string& scene = engine().scenes().activeSceneName();
    if (scene != scene_) {
        found_.clear();
        if (!isLevelScene(scene)) {
            scene_ = scene;
            level_.reset();
            return;
        }
        loadLevel(scene);
        const int number = ProgressKeys(engine()).drivenTrain();
        maxSpeed_ = Locomotives::model(number).maxSpeed;
        factor_ = number < 3 ? 4.5f : 5.f;
        if (planner_) {
            TrainPrefab::Options o;
            o.coaches = level_->train.coaches;
            planner_->setTrain(maxSpeed_, factor_, TrainPrefab::length(Locomotives::model(number), o));
        }
        lastSpeed_ = 0.f;
    }
    // A click is a press and, on the next frame, a release on the same control; a tapped key likewise.
    if (grip_ == Grip::Click) letGo();
    if (tapKey_ != Key::Unknown) {
        keys().releaseKey(tapKey_);
        tapKey_ = Key::Unknown;
    }
    if (handRest_ > 0) --handRest_;
    if (grip_ != Grip::None) ++gripFrames_;

    TrainController* c = TrainController::instance.get();
    if (!level_ || !c) return;
    // The save panel, after a mistake made on purpose: give up and let the mistake run its course.
    if (GameObject* panel = c->SavePannel.get(); panel && panel->activeInHierarchy()) {
        if (grip_ != Grip::None && grip_ != Grip::Click) letGo(); // the panel froze the game under the hand
        if (grip_ == Grip::None && handRest_ == 0) click(hudObject("GiveUpButton"));
        return;
    }
    if (readHelps(*c)) return; // the game stands still until the help is closed
    const Sight sight = look(*c);
    if (sight.paused) {
        releaseAll();
        return;
    }
    if (!whereAmI(*c, sight)) return;
    if (trace_) traceScore(*c, sight);

    // The door button comes up after the opening shot and at each stop: open, then close when it turns
    // into the close button. A stop made is the one the door button came up at.
    if (sight.door) {
        if (!atStop_ && nextStop_ < stops_.size() && std::fabs(stops_[nextStop_] - lastS_) < 80.f) {
            ++nextStop_;
            atStop_ = true;
        }
        if (grip_ != Grip::None && grip_ != Grip::Click) letGo();
        releaseKeys();
        if (grip_ == Grip::None && handRest_ == 0 && tapKey_ == Key::Unknown) {
            if (inputMode_ == Input::Keys)
                tapKey(Key::E);
            else
                click(c->DoorButton.get());
            handRest_ = 3;
        }
        braking_ = false;
        haltTapped_ = true; // a stop leaves the brakes on until the throttle is raised
        return;
    }
    if (sight.hud) atStop_ = false;
    if (!sight.hud) {
        // A camera shot: the controls are out of reach until it ends.
        releaseAll();
        return;
    }
    drive(*c, sight);
}

void Autopilot::traceScore(TrainController& c, const Sight& sight) {
    // What a player reads of the score: the floating messages and each change of the XP display.
    GameObject* m = c.msgText.get();
    const Text* t = m && m->activeInHierarchy() ? m->getComponent<Text>() : nullptr;
    const std::string now = t ? t->text : "";
    const std::string where = " at s=" + std::to_string(int(lastS_)) + " speed=" + std::to_string(sight.speed) +
                              " limit=" + std::to_string(sight.limit);
    if (now != lastMessage_ && !now.empty()) engine().log().warning("autopilot: message '" + now + "'" + where);
    lastMessage_ = now;
    const int xp = shownNumber(hudObject("XPText"), lastXp_);
    if (xp != lastXp_)
        engine().log().warning("autopilot: xp " + std::to_string(lastXp_) + " -> " + std::to_string(xp) + where);
    lastXp_ = xp;
}

float Autopilot::plan(float s, const Sight& sight) {
    // The next stop: one left behind is lost.
    while (nextStop_ < stops_.size() && stops_[nextStop_] < s - 15.f)
        ++nextStop_;
    const float stopAt = nextStop_ < stops_.size() ? stops_[nextStop_] : -1.f;
    // Come to rest before the line runs out, and before a red lamp ahead to wait for the other train to cross.
    float holdAt = lineEnd_;
    for (const auto& sig : signals_) {
        if (s > sig.stopAt + kSignalStop * 0.5f) continue;
        GameObject* post = found_.active(engine(), sig.post);
        const Signal* signal = post ? post->getComponent<Signal>() : nullptr;
        if (signal && shown(signal->RedLight)) holdAt = std::min(holdAt, std::max(sig.stopAt, s));
    }
    return planner_->target(s, sight.speed, float(sight.limit), stopAt, holdAt);
}

void Autopilot::drive(TrainController& c, const Sight& sight) {
    const float s = lastS_;
    const float speed = sight.speed;
    target_ = plan(s, sight);

    // Throttle: a proportional hand on the speed error. The brake once clearly too fast, held until the speed
    // is back under the target (the drag it builds up takes a while).
    const float err = target_ - speed;
    float want = err > 0.f ? std::clamp(0.25f + 0.12f * err, 0.f, 1.f) : 0.f;
    if (target_ >= maxSpeed_ - 1.f && err > 0.f) want = 1.f;
    braking_ = planner_->brake(s, speed, target_);

    // The horn through each crossing's horn zone.
    bool horn = false;
    while (hornsSounded_ < hornZones_.size() && s > hornZones_[hornsSounded_].to)
        ++hornsSounded_;
    if (!mistakes_.noHorn && hornsSounded_ < hornZones_.size() && s >= hornZones_[hornsSounded_].from) horn = true;

    if (trace_ && engine().time().frameCount() % 120 == 0)
        engine().log().warning("autopilot: s=" + std::to_string(int(s)) + " speed=" + std::to_string(speed) +
                               " target=" + std::to_string(target_) + " want=" + std::to_string(want) +
                               " shown=" + std::to_string(sight.throttleShown) +
                               " limit=" + std::to_string(sight.limit) + (braking_ ? " braking" : "") +
                               (sight.cab ? " cab" : "") + " grip=" + std::to_string(int(grip_)) +
                               " xp=" + std::to_string(shownNumber(hudObject("XPText"), -1)));

    // A turn to ask for before the next fork: a hand kept on the throttle lever (a slow train nudging it to
    // hold its speed) lets go and leaves it until the button is pressed, unless the train must brake.
    bool turnDue = false;
    for (const auto& f : forks_) {
        if (f.distance < s) continue;
        turnDue = f.distance - s < kTurnAhead && requested_ != (f.left ? -1 : 1);
        break;
    }
    if (inputMode_ == Input::Keys) {
        keysDrive(sight, want, braking_, horn);
        if (horn && sight.message) ++hornsSounded_;
    } else if (braking_) {
        pointerBrake(c, sight);
    } else if (turnDue) {
        if (grip_ != Grip::None && grip_ != Grip::Click) letGo();
    } else {
        if (grip_ == Grip::BrakeLever) letGo();
        if (!pointerHorn(sight, horn)) pointerThrottle(c, sight, want);
    }

    // The branch before each fork.
    for (const auto& f : forks_) {
        if (f.distance < s) continue;
        const int wantTurn = f.left ? -1 : 1;
        if (f.distance - s < kTurnAhead && requested_ != wantTurn) {
            if (inputMode_ == Input::Keys && tapKey_ == Key::Unknown) {
                tapKey(f.left ? Key::A : Key::D);
                requested_ = wantTurn;
            } else if (inputMode_ != Input::Keys && grip_ == Grip::None && handRest_ == 0) {
                click(hudObject(f.left ? "TurnLeftButton" : "TurnRightButton"));
                requested_ = wantTurn;
            }
        }
        break;
    }
}

void Autopilot::keysDrive(const Sight& sight, float want, bool brake, bool horn) {
    holdKey(Key::Space, brake);
    const float tol = want <= 0.f || want >= 1.f ? 0.001f : 0.015f;
    holdKey(Key::W, !brake && sight.throttleShown < want - tol);
    holdKey(Key::S, !brake && sight.throttleShown > want + tol);
    holdKey(Key::H, horn);
}

bool Autopilot::pointerHorn(const Sight& sight, bool want) {
    if (grip_ == Grip::Horn) {
        // Held until the crossing's message rises (the zone has counted it) or the zone is left.
        if (!want || (sight.message && gripFrames_ > 3)) {
            letGo();
            if (want) ++hornsSounded_;
        }
        return true;
    }
    if (!want) return false;
    // A crossing comes first: the hand leaves the throttle for the horn.
    if (grip_ == Grip::Slider || grip_ == Grip::Lever) {
        letGo();
        return true;
    }
    if (grip_ == Grip::None && handRest_ == 0) {
        GameObject* hornButton = hudObject("HornButton");
        auto* rt = hornButton && hornButton->activeInHierarchy() ? hornButton->getComponent<RectTransform>() : nullptr;
        if (!rt) return false;
        press(centre(rt->screenRect()), Grip::Horn);
        return true;
    }
    return false;
}

void Autopilot::pointerBrake(TrainController& c, const Sight& sight) {
    if (sight.cab) {
        if (grip_ == Grip::BrakeLever) {
            if (!cabInSight(c)) letGo();
            return;
        }
        if (grip_ != Grip::None) {
            letGo();
            return;
        }
        if (handRest_ > 0 || !cabInSight(c)) return;
        if (GameObject* lever = cabLever(c, true)) press(leverOnScreen(c, *lever), Grip::BrakeLever);
        return;
    }
    // The HUD brake is the halt brake: one tap, on until the throttle is raised.
    if (grip_ != Grip::None) {
        letGo();
        return;
    }
    if (haltTapped_ || handRest_ > 0) return;
    click(hudObject("BrakeButton"));
    haltTapped_ = true;
}

void Autopilot::pointerThrottle(TrainController& c, const Sight& sight, float want) {
    const float shownNow = sight.throttleShown;
    if (sight.cab) {
        if (grip_ == Grip::Slider) letGo();
        if (grip_ == Grip::Lever) {
            const float dir = gripWant_ > gripFrom_ ? 1.f : -1.f;
            const bool there = dir > 0.f ? shownNow >= want - 0.004f : shownNow <= want + 0.004f;
            // A grab that did not take (the press missed the handle) is let go and tried again a little later.
            const bool stuck = gripFrames_ > 40 && std::fabs(shownNow - gripFrom_) < 0.002f;
            if (there || stuck || (dir > 0.f) != (want > shownNow - 0.004f)) {
                letGo();
                handRest_ = stuck ? 30 : 4;
                return;
            }
            gripWant_ = want;
            // Held above (or below) where the hand took it: the lever moves on under the hand.
            const float h = float(Screen::of(engine()).height());
            if (gripFrames_ >= 1) moveTo({pressAt_.x, pressAt_.y + dir * kLeverPush * h});
            return;
        }
        if (grip_ != Grip::None || handRest_ > 0) return;
        if (std::fabs(want - shownNow) < kLeverNear && !(want == 0.f && shownNow > 0.002f)) return;
        if (!cabInSight(c)) return;
        if (GameObject* lever = cabLever(c, false)) {
            press(leverOnScreen(c, *lever), Grip::Lever);
            gripFrom_ = shownNow;
            gripWant_ = want;
            if (want > shownNow) haltTapped_ = false;
        }
        return;
    }

    // The HUD slider: put the finger on the handle, slide it to the wanted value, lift it.
    GameObject* sliderObj = c.AccelSlider.get();
    Slider* slider = sliderObj && sliderObj->activeInHierarchy() ? sliderObj->getComponent<Slider>() : nullptr;
    Transform* area = slider && slider->handleRect ? slider->handleRect->transform().parent() : nullptr;
    auto* areaRect = area ? area->gameObject().getComponent<RectTransform>() : nullptr;
    if (!areaRect) return;
    const Rect r = areaRect->screenRect();
    auto pointAt = [&](float t) {
        Vec2 p = centre(r);
        t = std::clamp(t, 0.f, 1.f);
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
        return p;
    };
    if (grip_ == Grip::Slider) {
        if (gripFrames_ == 1) {
            moveTo(pointAt(gripWant_));
        } else if (gripFrames_ >= 2) {
            letGo();
            handRest_ = 6;
        }
        return;
    }
    // A lever held when the cab went out of sight (a spot shot brought the slider back) is let go.
    if (grip_ == Grip::Lever || grip_ == Grip::BrakeLever) letGo();
    if (grip_ != Grip::None || handRest_ > 0) return;
    const float near = want == 0.f || want == 1.f ? 0.001f : kSliderNear;
    if (std::fabs(shownNow - want) < near) return;
    press(pointAt(shownNow), Grip::Slider);
    gripWant_ = want;
    if (want > 0.f) haltTapped_ = false;
}

void Autopilot::loadLevel(const std::string& scene) {
    scene_ = scene;
    level_.reset();
    planner_.reset();
    const auto file = scene == fileScene_ ? levelFile_ : levelsDir_ / (scene + ".json");
    if (!std::filesystem::exists(file)) return;
    level_ = std::make_unique<LevelData>(LevelLoader::load(file));

    choices_ = level_->correctChoices();
    if (mistakes_.wrongBranch) choices_.flip();
    route_ = level_->geometry->route(choices_);
    planner_ = std::make_unique<DrivePlanner>(*level_, route_, choices_, mistakes_.overspeed);

    stops_.clear();
    if (!mistakes_.neverStop)
        for (const auto& s : level_->stations)
            if (level_->onRoute(s.at, choices_)) stops_.push_back(s.at.distance);
    std::sort(stops_.begin(), stops_.end());
    // A careful driver also comes to rest before the line runs out.
    // (before the barricade that stands near the end of a dead branch).
    lineEnd_ = level_->geometry->length(route_) - 50.f;
    nextStop_ = 0;
    atStop_ = false;
    hornsSounded_ = 0;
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

bool Autopilot::readHelps(TrainController& c) {
    const bool frozen = engine().time().timeScale() == 0.f;
    GameObject* open = nullptr;
    if (combosFor_ != c.gameObject().id()) {
        combosFor_ = c.gameObject().id();
        combos_.clear();
        for (ComboHelp* combo : engine().findObjectsOfType<ComboHelp>(true))
            combos_.push_back(combo->gameObject().id());
    }
    for (ObjectId comboId : combos_) {
        GameObject* holder = engine().resolve(comboId);
        ComboHelp* combo = holder && holder->activeInHierarchy() ? holder->getComponent<ComboHelp>() : nullptr;
        if (!combo) continue;
        for (GameObject* p : combo->AllHelps)
            if (shown(p)) open = p;
    }
    // The freezing prompts, then the hints that stay until closed.
    for (GameObject* p : {c.BrakeHelp, c.TurnHelp, c.HornXP, c.SignalHelpr, c.SwipeHelp, c.CameraHelp})
        if (!open && shown(p)) open = p;
    const ObjectId openId = open ? open->id() : ObjectId{};
    if (openId != helpOpen_) {
        helpOpen_ = openId;
        readingFrames_ = 0;
    }
    if (!open) return frozen;
    // A prompt that froze the game while the hand held a lever: the hand comes off it to close the prompt.
    if (grip_ != Grip::None && grip_ != Grip::Click) letGo();
    if (++readingFrames_ >= kReadingFrames && grip_ == Grip::None && handRest_ == 0) {
        if (Button* b = open->getComponentInChildren<Button>()) click(&b->gameObject());
        readingFrames_ = 0;
    }
    return frozen;
}

} // namespace ns::app
