// A shipped level played in-process as the binary sets the game up (the game's scenes, the autopilot, the
// pointer through PointerInput and the EventSystem), with helpers to read the screen's texts and tap its
// buttons as a player would.
#pragma once

#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelScenes.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace levelplay {

inline const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

struct Play {
    ns::Engine engine{[] {
        ns::Engine::Options o;
        o.realtime = ns::Time::Realtime::Frames;
        return o;
    }()};
    ns::app::Autopilot* autopilot = nullptr;
    ns::PointerInput* pointer = nullptr;
    std::string requested;
    std::filesystem::path prefs;
    ns::LevelData level;

    // Level `n` with locomotive `train`; with `started` false, a first play (no "IsgameStarted", the tutorial's rules).
    Play(int n, int train, ns::app::Autopilot::Mistakes mistakes = {}, bool started = true) {
        prefs = std::filesystem::temp_directory_path() /
                ("nextstop-cues-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".db");
        std::filesystem::remove(prefs);
        ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
        setup.pilot = ns::app::GameSetup::Pilot{mistakes};
        setup.prefsFile = prefs;
        if (started) setup.prefs.emplace_back("IsgameStarted", std::string("true"));
        setup.prefs.emplace_back("SelTrain", train);
        const ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, setup);
        autopilot = systems.autopilot;
        pointer = systems.pointer;
        // The levels alone: the result screen a level asks for is not in this list, so it never loads and the
        // level's objects stay readable after its end.
        ns::LevelScenes::registerLevels(engine, kLevels);
        auto seen = [this](const std::string& s) {
            if (requested.empty()) requested = s;
        };
        engine.scenes().onLoadRequested(seen);
        engine.scenes().onUnknownSceneRequested(seen);
        level = ns::LevelLoader::load(kLevels / ("Level" + std::to_string(n) + ".json"));
        engine.scenes().loadScene("Level" + std::to_string(n));
        engine.frame(1.f / 60.f);
        requested.clear();
    }
    ~Play() { std::filesystem::remove(prefs); }

    ns::TrainController& c() { return *ns::TrainController::instance; }
    // Frames (the autopilot acting when `drive`) until `done` or the result screen, at most `seconds` of frames.
    bool until(const std::function<bool()>& done, double seconds, bool drive = true) {
        for (int f = 0; f < int(seconds * 60.0) && requested.empty(); ++f) {
            if (done()) return true;
            if (drive) autopilot->act();
            engine.frame(1.f / 60.f);
        }
        return done();
    }
    // An active object by name.
    ns::GameObject* find(const std::string& name) { return engine.find(name); }
    bool panelUp() {
        ns::GameObject* o = c().SavePannel.get();
        return o && o->activeInHierarchy();
    }
    // A text object on the screen (active, under a canvas), or nullptr.
    const ns::Text* screenText(const std::string& name) {
        ns::GameObject* o = engine.find(name);
        if (!o || !o->activeInHierarchy()) return nullptr;
        const ns::Text* t = o->getComponent<ns::Text>();
        return t && t->color.a > 0.f && o->getComponentInParent<ns::Canvas>() ? t : nullptr;
    }
    std::string shownText(const std::string& name) {
        const ns::Text* t = screenText(name);
        return t ? t->text : std::string();
    }
    void tap(const std::string& name) {
        ns::GameObject* o = engine.find(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on the screen";
        const ns::Vec2 at = o->getComponent<ns::RectTransform>()->screenRect().center();
        // A hand still on a control (the autopilot's, holding the throttle) lets go first.
        for (const ns::Touch& t : pointer->touches())
            if (t.phase != ns::TouchPhase::Ended) {
                pointer->touchEnded(t.fingerId, t.position);
                engine.frame(1.f / 60.f);
                break;
            }
        if (pointer->mouseButton(0)) {
            pointer->mouseUp(0, pointer->mousePosition());
            engine.frame(1.f / 60.f);
        }
        pointer->mouseDown(0, at);
        engine.frame(1.f / 60.f);
        pointer->mouseUp(0, at);
        engine.frame(1.f / 60.f);
    }
    bool shown(ns::ObjectId id) {
        ns::GameObject* o = engine.resolve(id);
        return o && o->activeInHierarchy();
    }
    bool shown(const ns::GameObject* o) const { return o && o->activeInHierarchy(); }
    // The opening stop by hand: open the doors when the button comes, close them when it turns, and wait
    // for the driving HUD.
    void board() {
        ASSERT_TRUE(until([&] { return shown(c().DoorButton); }, 60.0, false));
        tap("DoorButton");
        ASSERT_TRUE(until([&] { return shown(c().DoorButton) && c().DoorCanbeClosed; }, 30.0, false));
        tap("DoorButton");
        ASSERT_TRUE(until([&] { return shown(c().HUD) && !c().inAction; }, 10.0, false));
    }
    std::vector<int> route() const { return level.geometry->route(level.correctChoices()); }
    // The front of the locomotive, metres along the journey's route.
    float front() {
        ns::GameObject& body = c().Scon->engineRb->gameObject();
        const ns::BoxCollider* box = nullptr;
        for (ns::BoxCollider* b : body.getComponents<ns::BoxCollider>())
            if (!b->isTrigger()) box = b;
        const ns::Vec3 tip = body.transform().transformPoint(box->center() + ns::Vec3{0.f, 0.f, box->size().z * 0.5f});
        return level.geometry->offset(route(), tip).distance;
    }
};

} // namespace levelplay
