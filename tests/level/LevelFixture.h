// Test helper: a tiny level scene with "GameManager" (TrainController + Timer), the HUD pieces the
// controller talks to, and "PlayerTrains" holding two fake trains whose root and wheel note every named
// message they receive.
#pragma once

#include "app/GameSetup.h"
#include "level/LevelTables.h"
#include "level/LevelTablesSystem.h"
#include "level/Timer.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace nstest {

using Messages = std::vector<std::string>;

// Notes the messages of the catalogue that the controller sends to the train, as "object:Message".
class TrainMessages : public ns::Component {
    // Keep this list in step with the handlers below: a further message needs both an entry here
    // and a method that notes it.
    NS_MESSAGES(TrainMessages, NS_MSG(FreezTrain), NS_MSG(unFreezTrain), NS_MSG(OpenAllDoors), NS_MSG(CloseAllDoors),
                NS_MSG(SetCam), NS_MSG(FinishAction), NS_MSG(RepositionLiver), NS_MSG(PickupAction), NS_MSG(DropAction))
public:
    // The recorders of a level share one log, so the list also shows the order in which different
    // objects were reached.
    explicit TrainMessages(std::shared_ptr<Messages> log) : log_(std::move(log)) {}
    // A copied component holds the same pointer and so goes on noting into the same list.
    TrainMessages(const TrainMessages&) = default;

    void FreezTrain() { note("FreezTrain"); }
    void unFreezTrain() { note("unFreezTrain"); }
    void OpenAllDoors() { note("OpenAllDoors"); }
    void CloseAllDoors() { note("CloseAllDoors"); }
    void SetCam() { note("SetCam"); }
    void FinishAction() { note("FinishAction"); }
    void RepositionLiver() { note("RepositionLiver"); }
    void PickupAction() { note("PickupAction"); }
    void DropAction() { note("DropAction"); }

private:
    // Gives entries such as "Train1:FreezTrain" and "Wheel1:FreezTrain", so a test can tell
    // whether a message reached the root, the wheel or both. The component must be attached to an
    // object for the name to be read.
    void note(const char* what) { log_->push_back(gameObject().name() + ":" + what); }
    std::shared_ptr<Messages> log_;
};

// The scene builders and the load callback capture this fixture, so it must stay where it was
// built. The usual order is to construct it, adjust prefs or dt, call load(), and then use the
// accessors, which rely on the ids and the controller that the load produced.
struct LevelFixture {
    ns::Engine engine;
    // The lambda is called on the spot. It keeps the default options but swaps in the tables
    // below, so tests can count on known times and stops. Engine has to be declared first, because
    // install() works on it.
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, [] {
        ns::app::GameSetup::Options o = ns::app::GameSetup::defaults();
        o.tables = tables();
        return o;
    }());
    // Shared ownership matters at the end: members are destroyed in reverse order, so the fixture
    // lets go of the list before the engine and its recorders are gone.
    std::shared_ptr<Messages> messages = std::make_shared<Messages>();
    // Names in the order they were asked for, repeats included.
    std::vector<std::string> loadRequests;
    // A test may change the step; frames() reads it on every call.
    float dt = 1.f / 60.f;

    // Filled by the level builder.
    ns::ObjectId trains[2];
    ns::ObjectId slider, msg, anchor, doorButton, uiControls, hud, pausePanel, light, brakeHelp, accelHelp, savePanel,
        camButton, camBtn, actionCamera;

    // With tutorial set, neither preference is written and selTrain is ignored, which leaves the
    // store as a first start would find it.
    explicit LevelFixture(bool tutorial = false, int selTrain = 1) {
        if (!tutorial) {
            prefs().setString("IsgameStarted", "true");
            prefs().setInt("SelTrain", selTrain);
        }
        // The three levels share one builder, so they differ by scene name alone.
        for (const char* level : {"Level0", "Level1", "Level2"})
            engine.scenes().add(level, [this](ns::Engine& e) { buildLevel(e); });
        // Placeholder scenes, so that a change of scene asked for during a test has something to
        // load.
        for (const char* other : {"LevelFail", "LevelComplete", "Loading", "Menu"})
            engine.scenes().add(other, [](ns::Engine& e) { e.createObject("Screen"); });
        engine.scenes().onLoadRequested([this](const std::string& name) { loadRequests.push_back(name); });
    }

    // Level n: 120 + n seconds, n + 1 stops, 900 XP for three stars.
    static ns::LevelTables tables() {
        ns::LevelTables t;
        // Levels count from 1 but the lists from 0: index 0 holds level 1, with 121 seconds, 2
        // stops, "From1" and "To1".
        for (int level = 1; level <= ns::LevelTables::kLevels; ++level) {
            t.maxXP.push_back(900);
            t.TotalTime.push_back(120 + level);
            t.TotalStops.push_back(level + 1);
            t.startStations.push_back("From" + std::to_string(level));
            t.EndStations.push_back("To" + std::to_string(level));
        }
        return t;
    }

    ns::PrefStore& prefs() { return ns::PrefsSystem::of(engine); }

    void load(const char* level) { engine.scenes().loadSceneNow(level); }

    ns::TrainController& ctrl() {
        ns::TrainController* c = ns::TrainController::instance;
        // Throwing ends the test with a message, where following a null pointer would bring down
        // the whole run.
        if (!c) throw std::runtime_error("no live controller");
        return *c;
    }
    // The timer is looked up on the controller's own object, so the two must stay on the same one.
    ns::Timer& timer() { return *ctrl().getComponent<ns::Timer>(); }
    // Throws if the object has been removed. To ask about an object that may be gone, use shown(),
    // which answers false.
    ns::GameObject& obj(ns::ObjectId id) { return obj(engine.resolve(id)); }
    ns::GameObject& obj(ns::GameObject* o) {
        if (!o) throw std::runtime_error("object gone");
        return *o;
    }
    bool shown(ns::ObjectId id) {
        ns::GameObject* o = engine.resolve(id);
        return o && o->activeSelf();
    }
    bool shown(const ns::GameObject* o) const { return o && o->activeSelf(); }

    void frames(float seconds) {
        // Rounds to the nearest whole frame: 0.5 s at 1/60 gives 30 even if the division comes out
        // just below it. Less than half a frame runs nothing.
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    // Messages seen since the last call.
    Messages take() {
        Messages out = *messages;
        // Empties the list in place, because the recorders hold a pointer to this same vector.
        messages->clear();
        return out;
    }
    // Looks through all requests so far, since nothing here clears them; a match may date from an
    // earlier step of the test.
    bool requested(const std::string& scene) const {
        return std::find(loadRequests.begin(), loadRequests.end(), scene) != loadRequests.end();
    }

    void buildLevel(ns::Engine& e) {
        auto& canvas = e.createObject("Canvas");
        // The return type is spelled out because a plain lambda would drop the reference and
        // return the object by value.
        auto textObject = [&](const char* name) -> ns::GameObject& {
            auto& o = e.createObject(name, &canvas);
            o.addComponent<ns::Text>();
            return o;
        };
        auto& speedLimit = textObject("SpeedLimit");
        auto& xp = textObject("XP");
        auto& speed = textObject("Speed");
        auto& timerText = textObject("TimerText");
        auto& message = textObject("Msg");
        // Starts hidden, like the door button and the pause and help panels, so a test can see it
        // being shown.
        message.setActive(false);
        auto& canvasRef = e.createObject("CanvasRef", &canvas);
        // Away from the origin, so something placed at this anchor can be told from something left
        // at the default position.
        canvasRef.transform().setPosition({100.f, 200.f, 0.f});
        auto& controls = e.createObject("UIControlles", &canvas);
        auto& sliderObj = e.createObject("AccelSlider", &controls);
        sliderObj.addComponent<ns::Slider>();
        auto& hudObj = e.createObject("HUD", &canvas);
        auto& door = e.createObject("DoorButton", &canvas);
        door.addComponent<ns::Image>();
        door.setActive(false);
        auto& pause = e.createObject("PausePanel", &canvas);
        pause.setActive(false);
        auto& camButtonObj = e.createObject("CamButton", &canvas);
        camButtonObj.addComponent<ns::Image>();
        auto& brake = e.createObject("BrakeHelp", &canvas);
        brake.setActive(false);
        auto& accel = e.createObject("AccelHelp", &canvas);
        accel.setActive(false);
        // Left active, unlike the pause and help panels.
        auto& save = e.createObject("SavePannel", &canvas);
        auto& lamp = e.createObject("Lamp");
        lamp.setTag("Light");
        auto& action = e.createObject("ActionCamera");

        auto& playerTrains = e.createObject("PlayerTrains");
        for (int i = 0; i < 2; ++i) {
            auto& root = e.createObject("Train" + std::to_string(i + 1), &playerTrains);
            root.addComponent<ns::TrainSelfControll>();
            root.addComponent<TrainMessages>(messages);
            // A child of the train, so the log also shows whether a message went further than the
            // root.
            auto& wheel = e.createObject("Wheel" + std::to_string(i + 1), &root);
            wheel.addComponent<TrainMessages>(messages);
            // Both trains start inactive, so whichever one is active later was switched on after
            // the scene was built.
            root.setActive(false);
            trains[i] = root.id();
        }

        auto& gm = e.createObject("GameManager");
        auto& c = gm.addComponent<ns::TrainController>();
        gm.addComponent<ns::Timer>();
        c.SpeedLimitText = &speedLimit;
        c.XPText = &xp;
        c.SpeedText = &speed;
        c.TimerText = &timerText;
        c.msgText = &message;
        c.CanvasRef = &canvasRef;
        c.UIControlles = &controls;
        c.AccelSlider = &sliderObj;
        c.HUD = &hudObj;
        c.DoorButton = &door;
        c.DoorSprites = {"door_open", "door_close"};
        c.PausePanel = &pause;
        // CamButton and CamBtn refer to one object here, so camButton and camBtn hold equal ids
        // and a change made through either shows in both.
        c.CamButton = &camButtonObj;
        c.CamBtn = &camButtonObj;
        c.allCamSprites = {"cam0", "cam1", "cam2", "cam3", "cam4"};
        c.BrakeHelp = &brake;
        c.AccelHelp = &accel;
        c.SavePannel = &save;

        // The references above end with this function; the ids let the accessors find the objects
        // afterwards.
        slider = sliderObj.id();
        msg = message.id();
        anchor = canvasRef.id();
        doorButton = door.id();
        uiControls = controls.id();
        hud = hudObj.id();
        pausePanel = pause.id();
        light = lamp.id();
        brakeHelp = brake.id();
        accelHelp = accel.id();
        savePanel = save.id();
        camButton = camButtonObj.id();
        camBtn = camButtonObj.id();
        actionCamera = action.id();
    }

    // Needs a loaded level: obj() throws if the slider's id no longer resolves.
    void setThrottle(float v) { obj(slider).getComponent<ns::Slider>()->setValue(v); }
};

} // namespace nstest
