// Test helper: a level scene with the real level controller on "GameManager", the HUD pieces the rig
// switches, and under "PlayerTrains" one train whose root carries a hand-built camera rig: five view
// cameras, a driver figure, an action camera and two short camera paths. The root and a wheel note the
// named messages of the catalogue they receive.
#pragma once

#include "app/GameSetup.h"
#include "cameras/CamManager.h"
#include "level/Timer.h"
#include "level/TrainController.h"
#include "platform/audio/AudioSource.h"
#include "platform/campath/CameraPath.h"
#include "platform/campath/CameraPathAnimator.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "train/TrainSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace nstest {

using Messages = std::vector<std::string>;

// Writes each message it receives into a log shared with the other recorders, so the order of
// messages across objects is kept. A copy of the component holds the same shared log and adds to
// it too.
class RigMessages : public ns::Component {
    NS_MESSAGES(RigMessages, NS_MSG(FreezTrain), NS_MSG(Reposition), NS_MSG(StepOut), NS_MSG(OpenDoor),
                NS_MSG(LimitedFreez))
public:
    explicit RigMessages(std::shared_ptr<Messages> log) : log_(std::move(log)) {}
    RigMessages(const RigMessages&) = default;

    void FreezTrain() { note("FreezTrain"); }
    void Reposition() { note("Reposition"); }
    void StepOut() { note("StepOut"); }
    void OpenDoor() { note("OpenDoor"); }
    void LimitedFreez() { note("LimitedFreez"); }

private:
    // Puts the object's name in front, so a message to the root reads "Train1:StepOut" and one to
    // the wheel "Wheel:StepOut".
    void note(const char* what) { log_->push_back(gameObject().name() + ":" + what); }
    std::shared_ptr<Messages> log_;
};

// Constructing the fixture only registers the scenes. Call load() before using the ids or the
// lookups built on them, since buildLevel() fills them in. Objects are kept as ids and resolved on
// each use, so a destroyed one is noticed rather than reached through a stale pointer.
struct RigFixture {
    static constexpr float kPathSeconds = 2.f;

    ns::Engine engine;
    // Declared after the engine because members are initialised in order and the install needs a
    // finished engine.
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    std::shared_ptr<Messages> messages = std::make_shared<Messages>();
    float dt = 1.f / 60.f;

    ns::ObjectId train, wheel, body, driver, actionCam, paths[2], views[5];
    ns::ObjectId camButton, hud, uiControls, doorButton, spotCam;

    // The first builder captures this, so the fixture must stay at its address while the scenes
    // can still be loaded. The other two scenes hold a single object, enough for a change to them
    // to have somewhere to go.
    RigFixture() {
        engine.scenes().add("Level1", [this](ns::Engine& e) { buildLevel(e); });
        engine.scenes().add("LevelFail", [](ns::Engine& e) { e.createObject("Screen"); });
        engine.scenes().add("LevelComplete", [](ns::Engine& e) { e.createObject("Screen"); });
    }

    void load() { engine.scenes().loadSceneNow("Level1"); }

    // Throws when no controller is live, so a test ends with a readable message instead of a null
    // dereference.
    ns::TrainController& ctrl() {
        ns::TrainController* c = ns::TrainController::instance;
        if (!c) throw std::runtime_error("no live controller");
        return *c;
    }
    ns::GameObject& obj(ns::ObjectId id) { return obj(engine.resolve(id)); }
    ns::GameObject& obj(ns::GameObject* o) {
        if (!o) throw std::runtime_error("object gone");
        return *o;
    }
    ns::CamManager& rig() { return *obj(train).getComponent<ns::CamManager>(); }
    // A destroyed object counts as not shown, where obj() would throw. The object's own flag is
    // read, so a camera under an inactive parent can still count as shown.
    bool shown(ns::ObjectId id) {
        ns::GameObject* o = engine.resolve(id);
        return o && o->activeSelf();
    }
    bool shown(const ns::GameObject* o) const { return o && o->activeSelf(); }
    // The views whose object is on, by index.
    std::vector<int> viewsOn() {
        std::vector<int> on;
        for (int i = 0; i < 5; ++i)
            if (shown(views[i])) on.push_back(i);
        return on;
    }
    float idleVolume() { return obj(train).getComponent<ns::TrainSound>()->idleSource()->volume; }
    // Needs both switches on: the object active and its camera enabled.
    bool actionCamOn() {
        auto* cam = obj(actionCam).getComponent<ns::Camera>();
        return shown(actionCam) && cam->enabled();
    }

    void frames(float seconds) {
        // Adding one half rounds to the nearest frame, so a quotient just under a whole number
        // loses none: 0.1 s at 60 frames a second gives 6 frames, while 0.005 s gives 0.3 and runs
        // none.
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    // Empties the log in place, because the recorders share that same vector. The next call
    // returns just what came in since this one.
    Messages take() {
        Messages out = *messages;
        messages->clear();
        return out;
    }
    static bool has(const Messages& m, const std::string& what) {
        return std::find(m.begin(), m.end(), what) != m.end();
    }

    // Builds the HUD, then the train with its rig, then the controller, so the objects its fields
    // point to already exist. The ids are stored last and are overwritten on each load.
    void buildLevel(ns::Engine& e) {
        auto& canvas = e.createObject("Canvas");
        auto& controls = e.createObject("UIControlles", &canvas);
        auto& hudObj = e.createObject("HUD", &canvas);
        auto& door = e.createObject("DoorButton", &canvas);
        door.setActive(false);
        auto& camButtonObj = e.createObject("CamButton", &canvas);
        auto& spot = e.createObject("SpotCam");
        spot.addComponent<ns::Camera>();

        auto& playerTrains = e.createObject("PlayerTrains");
        auto& root = e.createObject("Train1", &playerTrains);
        root.addComponent<RigMessages>(messages);
        // The train sound with an idle and a moving source; the idle one turns down to 0.3 when stopped.
        auto& idle = root.addComponent<ns::AudioSource>();
        auto& moving = root.addComponent<ns::AudioSource>();
        root.addComponent<ns::TrainSound>().Sources = {&idle, &moving};
        auto& w = e.createObject("Wheel", &root);
        w.addComponent<RigMessages>(messages);
        auto& loco = e.createObject("Locomotive", &root);
        loco.transform().setPosition({0.f, 0.f, 50.f});
        auto& rigObj = root.addComponent<ns::CamManager>();
        // The position here is also the index in AllCams and in views, so views[3] is DriveView.
        // Reordering the names breaks tests that pick a view by number.
        const char* names[5] = {"EndCam", "cabinView", "TrackView", "DriveView", "FreeOrbit"};
        for (int i = 0; i < 5; ++i) {
            auto& v = e.createObject(names[i], &loco);
            v.addComponent<ns::Camera>();
            rigObj.AllCams.push_back(&v);
            views[i] = v.id();
        }
        auto& figure = e.createObject("Driver", &loco);
        auto& action = e.createObject("ActionCamera", &loco);
        // Camera and object both start off, so turning on just one of them leaves actionCamOn()
        // false.
        action.addComponent<ns::Camera>().setEnabled(false);
        action.setActive(false);
        for (int i = 0; i < 2; ++i) {
            auto& p = e.createObject(i == 0 ? "PickupPath" : "DropPath", &loco);
            auto& anim = p.addComponent<ns::CameraPathAnimator>();
            ns::CameraPath path;
            path.addSegment({10.f, 5.f, 10.f}, {12.f, 5.f, 0.f}, {12.f, 4.f, -5.f}, {8.f, 3.f, -10.f});
            anim.setPath(path);
            anim.setTarget(action);
            anim.setDuration(kPathSeconds);
            // The pickup path alone reports its end, to the root that carries the rig. RigMessages
            // does not list this message, so it does not show up in take().
            if (i == 0) anim.setEndMessage(root, "ActionPathEnded");
            paths[i] = p.id();
            rigObj.ActionCamAnim[static_cast<std::size_t>(i)] = &p;
        }
        rigObj.ActionCam = &action;
        // This field takes the locomotive object, not the ns::Engine that runs the scene.
        rigObj.Engine = &loco;
        rigObj.Driver = &figure;
        // The train is left inactive once it is complete, and nothing in this fixture switches it
        // on again.
        root.setActive(false);

        auto& gm = e.createObject("GameManager");
        auto& c = gm.addComponent<ns::TrainController>();
        gm.addComponent<ns::Timer>();
        c.UIControlles = &controls;
        c.HUD = &hudObj;
        c.DoorButton = &door;
        c.CamButton = &camButtonObj;
        c.SpotCam = &spot;

        train = root.id();
        wheel = w.id();
        body = loco.id();
        driver = figure.id();
        actionCam = action.id();
        camButton = camButtonObj.id();
        hud = hudObj.id();
        uiControls = controls.id();
        doorButton = door.id();
        spotCam = spot.id();
    }
};

} // namespace nstest
