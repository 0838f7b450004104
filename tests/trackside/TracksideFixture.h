// Test helper: a level scene with the real TrainController (tutorial set-up: train 1, one stop unless a
// test raises TotalStations), its HUD texts, a physics world without gravity and one player train: a body
// with an "EngineCollider" child (EngineCollision), CheckCollisions on the root, and a coach with a door
// and a passenger whose animators have the parameters the rules fire. Tests add their track-side objects
// in `extra` (run inside the scene build, so awake sees their fields) and move the train by teleporting it.
#pragma once

#include "app/GameSetup.h"
#include "level/Timer.h"
#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "trackside/CheckCollisions.h"
#include "trackside/Door.h"
#include "trackside/EngineCollision.h"
#include "trackside/Passenger.h"
#include "trackside/TrainBogi.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace nstest {

// CurAnim chooses the state and Transit makes the switch, so setting the integer alone changes
// nothing. Code that wants a new animation has to set CurAnim first and then fire Transit.
inline std::shared_ptr<ns::AnimatorController> characterAnimator() {
    auto c = std::make_shared<ns::AnimatorController>("Character");
    c->addInteger("CurAnim").addTrigger("Transit");
    c->addState("Idle", 1.f, true);
    c->addState("Walk", 1.f, true);
    // Both transitions start from any state, so a character can be sent to Walk or Idle whatever
    // it is doing. Transit with CurAnim 1 leads to Walk and with 0 to Idle; no transition matches
    // another value.
    c->addAnyStateTransition("Walk").ifTrigger("Transit").ifEquals("CurAnim", 1);
    c->addAnyStateTransition("Idle").ifTrigger("Transit").ifEquals("CurAnim", 0);
    return c;
}

inline std::shared_ptr<ns::AnimatorController> doorAnimator() {
    auto c = std::make_shared<ns::AnimatorController>("Door");
    c->addTrigger("Open").addTrigger("Close");
    c->addState("Closed", 1.f);
    c->addState("Opened", 1.f);
    // Each trigger has a transition from one state only: Open from Closed, Close from Opened.
    c->addTransition("Closed", "Opened").ifTrigger("Open");
    c->addTransition("Opened", "Closed").ifTrigger("Close");
    return c;
}

// The constructor stores functions that capture `this`, so a fixture must stay where it was
// created and not be copied or moved.
struct TracksideFixture {
    static constexpr float kDt = 0.02f; // one physics step per frame

    ns::Engine engine;
    // Built from `engine`, so it must be declared after it: members are initialised in order of
    // declaration and destroyed in reverse, which lets the systems go before the engine they were
    // installed in.
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    // Scene names in the order they were asked for. load() does not clear the list, so requests
    // from an earlier load in the same test would still be found.
    std::vector<std::string> loadRequests;
    std::function<void(ns::Engine&)> extra;

    ns::ObjectId train, engineCollider, coach, door, passenger, model, msg, xpText, limitText, camButton, doorButton;
    // Local places of the passenger's waypoints (the coach sits at the train's origin).
    std::vector<ns::Vec3> inPath{{2.f, 0.f, 0.f}, {3.f, 0.f, 2.f}};
    // build() reads both paths and the start position, so a test that needs other values must
    // change them before load().
    std::vector<ns::Vec3> outPath{{4.f, 0.f, 0.f}, {6.f, 0.f, 0.f}};
    ns::Vec3 passengerStart{1.f, 0.f, 0.f};

    TracksideFixture() {
        engine.scenes().add("Level0", [this](ns::Engine& e) { build(e); });
        // The controller may ask for these scenes when a level ends. Registering them with a
        // single object each gives such a request something to find.
        for (const char* other : {"LevelFail", "LevelComplete"})
            engine.scenes().add(other, [](ns::Engine& e) { e.createObject("Screen"); });
        engine.scenes().onLoadRequested([this](const std::string& name) { loadRequests.push_back(name); });
    }

    // Builds the level with `extra` and parks the train far from everything.
    void load(std::function<void(ns::Engine&)> more = {}) {
        // Must be stored before the load, because build() calls it while the scene is being made.
        extra = std::move(more);
        engine.scenes().loadSceneNow("Level0");
        // The train is built at the origin, where many tests put their zones. Moving it before the
        // first frame run here keeps it from starting inside one.
        moveTrain({-100.f, 0.f, 0.f});
        frames(1);
    }

    ns::TrainController& ctrl() {
        ns::TrainController* c = ns::TrainController::instance;
        // Throws so that a test fails with a clear message instead of using a null pointer.
        if (!c) throw std::runtime_error("no live controller");
        return *c;
    }
    ns::TrainSelfControll& scon() { return *obj(train).getComponent<ns::TrainSelfControll>(); }
    ns::GameObject& obj(ns::ObjectId id) { return obj(engine.resolve(id)); }
    ns::GameObject& obj(ns::GameObject* o) {
        if (!o) throw std::runtime_error("object gone");
        return *o;
    }
    // False means either switched off or destroyed; a test that must tell them apart resolves the
    // id itself.
    bool active(ns::ObjectId id) {
        ns::GameObject* o = engine.resolve(id);
        return o && o->activeInHierarchy();
    }
    bool active(const ns::GameObject* o) const { return o && o->activeInHierarchy(); }
    ns::Text& text(ns::ObjectId id) { return *obj(id).getComponent<ns::Text>(); }
    ns::Text& text(ns::GameObject* o) { return *obj(o).getComponent<ns::Text>(); }
    bool requested(const std::string& scene) const {
        return std::find(loadRequests.begin(), loadRequests.end(), scene) != loadRequests.end();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
    // Rounds to the nearest whole frame. A plain cast could lose one, as 0.12 / 0.02 may come out
    // just under 6 in float. At 50 frames a second, 5.1 s is 255 frames.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kDt))); }

    // The speedometer reading: the train's own speed measurement is off, so the value stays as set; one frame
    // lets the controller's display (Speed) take it.
    void setSpeed(float speed) {
        scon().CurSpeed = speed;
        frames(1);
    }
    // Teleports the train; the physics sees it on the next step.
    void moveTrain(const ns::Vec3& at) { obj(train).transform().setPosition(at); }
    // The train jumps and does not enter zones on the way. Two frames are enough for the tests
    // that use the default; a count of 1 lets a test look at the first frame after entry.
    void driveTo(const ns::Vec3& at, int settleFrames = 2) {
        moveTrain(at);
        frames(settleFrames);
    }

    // A static trigger box at a world position.
    static ns::GameObject& zone(ns::Engine& e, const std::string& name, const ns::Vec3& at,
                                ns::GameObject* parent = nullptr, const ns::Vec3& size = {2.f, 2.f, 2.f}) {
        ns::GameObject& o = e.createObject(name, parent);
        // Set after the parent is attached and given in world space, so a parent standing
        // elsewhere does not shift the zone.
        o.transform().setPosition(at);
        auto& c = o.addComponent<ns::BoxCollider>();
        c.setSize(size);
        c.setIsTrigger(true);
        return o;
    }

    void build(ns::Engine& e) {
        auto& canvas = e.createObject("Canvas");
        auto textObject = [&](const char* name) -> ns::GameObject& {
            auto& o = e.createObject(name, &canvas);
            o.addComponent<ns::Text>();
            return o;
        };
        auto& limit = textObject("SpeedLimit");
        auto& xp = textObject("XP");
        auto& speed = textObject("Speed");
        auto& timerText = textObject("TimerText");
        auto& message = textObject("Msg");
        // Starts hidden, like the door button below, so a test can tell when the level shows it.
        message.setActive(false);
        auto& cam = e.createObject("CamButton", &canvas);
        cam.addComponent<ns::Image>();
        auto& doorBtn = e.createObject("DoorButton", &canvas);
        doorBtn.addComponent<ns::Image>();
        doorBtn.setActive(false);

        auto& playerTrains = e.createObject("PlayerTrains");
        auto& root = e.createObject("Train1", &playerTrains);
        auto& sc = root.addComponent<ns::TrainSelfControll>();
        sc.MaxSpeed = 200.f;
        // Switched off so that it does not replace the CurSpeed that setSpeed() writes; the field
        // can still be read and written on a disabled component.
        sc.setEnabled(false);
        auto& body = root.addComponent<ns::Rigidbody>();
        body.setUseGravity(false);
        root.addComponent<ns::CheckCollisions>();
        auto& engineObj = e.createObject("EngineCollider", &root);
        // A solid box, not a trigger. Against a default zone two units wide it overlaps while the
        // two centres are less than 1.5 units apart on every axis, that is 1 plus 0.5.
        engineObj.addComponent<ns::BoxCollider>().setSize({1.f, 1.f, 1.f});
        engineObj.addComponent<ns::EngineCollision>();

        auto& coachObj = e.createObject("Coach", &root);
        auto& bogi = coachObj.addComponent<ns::TrainBogi>();
        auto& doorObj = e.createObject("Door", &coachObj);
        auto& doorAnim = doorObj.addComponent<ns::Animator>(doorAnimator());
        doorObj.addComponent<ns::Door>().Anim = &doorAnim;
        auto& inGroup = e.createObject("InPath", &coachObj);
        // Waypoints become children in list order and are placed relative to the coach, so they
        // travel along when the train is teleported.
        for (std::size_t i = 0; i < inPath.size(); ++i)
            e.createObject("In" + std::to_string(i), &inGroup).transform().setLocalPosition(inPath[i]);
        auto& outGroup = e.createObject("OutPath", &coachObj);
        for (std::size_t i = 0; i < outPath.size(); ++i)
            e.createObject("Out" + std::to_string(i), &outGroup).transform().setLocalPosition(outPath[i]);
        auto& pass = e.createObject("Passenger", &coachObj);
        pass.transform().setLocalPosition(passengerStart);
        pass.transform().setLocalEulerAngles({0.f, 90.f, 0.f});
        auto& modelObj = e.createObject("Model", &pass);
        modelObj.addComponent<ns::Animator>(characterAnimator());
        auto& p = pass.addComponent<ns::Passenger>();
        p.PathGroup = &inGroup;
        p.outPathGroup = &outGroup;
        // The animator sits on the model below the passenger, so the walking object and the
        // animated one are separate.
        p.Child = &modelObj;
        bogi.InsidePassngers = &pass;
        // Built inactive, and the fixture does not switch it on itself. Tests in which the train's
        // collider touches something rely on the level's own start doing that.
        root.setActive(false);

        auto& gm = e.createObject("GameManager");
        auto& c = gm.addComponent<ns::TrainController>();
        gm.addComponent<ns::Timer>();
        c.SpeedLimitText = &limit;
        c.XPText = &xp;
        c.SpeedText = &speed;
        c.TimerText = &timerText;
        c.msgText = &message;
        c.CamButton = &cam;
        c.DoorButton = &doorBtn;
        c.DoorSprites = {"door_open", "door_close"};

        // Stored before `extra` runs, so that function can already look up the train and the HUD
        // objects by id.
        train = root.id();
        engineCollider = engineObj.id();
        coach = coachObj.id();
        door = doorObj.id();
        passenger = pass.id();
        model = modelObj.id();
        msg = message.id();
        xpText = xp.id();
        limitText = limit.id();
        camButton = cam.id();
        doorButton = doorBtn.id();

        // load() without an argument leaves this function empty, and calling an empty
        // std::function would throw.
        if (extra) extra(e);
    }
};

// Compares the straight-line distance, not each axis, and a distance equal to `tol` still counts.
// The small default suits objects at rest; tests on moving ones pass a wider tolerance.
inline bool near(const ns::Vec3& a, const ns::Vec3& b, float tol = 1e-3f) {
    return (a - b).magnitude() <= tol;
}

} // namespace nstest
