// A level scene made for HUD tests: "PlayerTrains" with one train whose root notes the door messages, a lamp
// tagged "Light", "GameManager" with the level controller and its countdown, and the HUD built for it. The
// pointer is played through PointerInput and the EventSystem, as a player's finger.
#pragma once

#include "app/GameSetup.h"
#include "level/Timer.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "scenes/hud/LevelHudBuilder.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hudtest {

// Notes the door messages that reach the train's root, in order of arrival, so a test can compare
// the whole list and catch a missing or doubled one.
class DoorMessages : public ns::Component {
    NS_MESSAGES(DoorMessages, NS_MSG(OpenAllDoors), NS_MSG(CloseAllDoors))
public:
    explicit DoorMessages(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    // A copy takes the same shared_ptr, so messages sent to a copied train land in the same list
    // as those sent to the one built here.
    DoorMessages(const DoorMessages&) = default;
    void OpenAllDoors() { log_->push_back("OpenAllDoors"); }
    void CloseAllDoors() { log_->push_back("CloseAllDoors"); }

private:
    std::shared_ptr<std::vector<std::string>> log_;
};

// Member order matters: the engine comes first, GameSetup then installs its systems, and the
// references below look those systems up. Moving a reference above `systems` would look for a
// system before it is installed.
struct HudScene {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::Screen& screen = engine.installed<ns::Screen>("Screen");
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    ns::EventSystem& events = engine.installed<ns::EventSystem>("EventSystem");
    std::shared_ptr<std::vector<std::string>> trainMessages = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> loadRequests;
    // Filled again by each build of Level1, so pointers copied out of it before a reload belong to
    // the earlier HUD.
    ns::LevelHudBuilder::Result hud;
    ns::ObjectId lamp;

    // The lambdas keep `this`, so the scene has to stay at the address where it was constructed.
    // The closing frame() means a test begins with one frame already run.
    HudScene() {
        engine.scenes().add("Level1", [this](ns::Engine& e) { build(e); });
        for (const char* other : {"Loading", "Menu", "LevelFail", "LevelComplete"})
            engine.scenes().add(other, [](ns::Engine& e) { e.createObject("Screen"); });
        engine.scenes().onLoadRequested([this](const std::string& name) { loadRequests.push_back(name); });
        engine.scenes().loadSceneNow("Level1");
        frame();
    }

    void build(ns::Engine& e) {
        auto& trains = e.createObject("PlayerTrains");
        auto& train = e.createObject("Train1", &trains);
        train.addComponent<ns::TrainSelfControll>();
        train.addComponent<DoorMessages>(trainMessages);
        train.setActive(false);
        auto& light = e.createObject("Lamp");
        light.setTag("Light");
        lamp = light.id();
        auto& gm = e.createObject("GameManager");
        auto& controller = gm.addComponent<ns::TrainController>();
        gm.addComponent<ns::Timer>();
        hud = ns::LevelHudBuilder::build(e, controller);
    }

    // Reads the static instance on each call and throws when it is null, so a test fails with a
    // message instead of dereferencing nothing.
    ns::TrainController& ctrl() {
        ns::TrainController* c = ns::TrainController::instance;
        if (!c) throw std::runtime_error("no live level controller");
        return *c;
    }
    ns::GameObject& obj(ns::ObjectId id) { return obj(engine.resolve(id)); }
    ns::GameObject& obj(ns::GameObject* o) {
        if (!o) throw std::runtime_error("HUD object gone");
        return *o;
    }
    // An object that is gone counts as hidden, and so does an active one under an inactive parent.
    bool shown(ns::ObjectId id) {
        ns::GameObject* o = engine.resolve(id);
        return o && o->activeInHierarchy();
    }
    bool shown(const ns::GameObject* o) const { return o && o->activeInHierarchy(); }

    static ns::Rect rectOf(const ns::Component& c) {
        auto* rt = c.getComponent<ns::RectTransform>();
        if (!rt) throw std::runtime_error("\"" + c.gameObject().name() + "\" has no RectTransform");
        return rt->screenRect();
    }
    static ns::Vec2 centreOf(const ns::Component& c) { return rectOf(c).center(); }

    void frame() { engine.frame(1.f / 60.f); }
    // Press and release are both given before the one frame that follows. A test that needs a held
    // finger calls mouseDown and frame() itself.
    void tap(ns::Vec2 p) {
        input.mouseDown(0, p);
        input.mouseUp(0, p);
        frame();
    }
    void tap(const ns::Component& c) { tap(centreOf(c)); }
};

} // namespace hudtest
