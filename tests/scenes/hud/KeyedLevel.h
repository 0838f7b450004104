// A shipped level scene played through the input systems: KeyInput for the driving keys, PointerInput and the
// EventSystem for fingers on the HUD, and helpers for the opening stop and for driving along the line.
#pragma once

#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelScenes.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace hudtest {

struct KeyedLevel {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    ns::EventSystem& events = engine.installed<ns::EventSystem>("EventSystem");
    ns::KeyInput& keys = engine.installed<ns::KeyInput>("KeyInput");
    ns::TrainController* c = nullptr;
    ns::LevelData data;

    explicit KeyedLevel(int level, int train = 1)
        : data(ns::LevelLoader::load(levels() / ("Level" + std::to_string(level) + ".json"))) {
        auto& prefs = ns::PrefsSystem::of(engine);
        prefs.setInt("IsgameStarted", 1);
        prefs.setInt("SelTrain", train);
        ns::LevelScenes::registerLevels(engine, levels());
        engine.scenes().loadScene("Level" + std::to_string(level));
        frame();
        c = ns::TrainController::instance;
    }
    static std::filesystem::path levels() { return std::filesystem::path(NS_DATA_DIR) / "levels"; }

    void frame() { engine.frame(1.f / 60.f); }
    bool shown(ns::ObjectId id) const {
        ns::GameObject* o = engine.resolve(id);
        return o && o->activeInHierarchy();
    }
    bool shown(const ns::GameObject* o) const { return o && o->activeInHierarchy(); }
    // Frames until `done`, at most `seconds` of game time; false when it never came.
    bool until(const std::function<bool()>& done, float seconds) {
        for (int f = 0; f < int(seconds * 60.f); ++f) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void tapKey(ns::Key k) {
        keys.pressKey(k);
        frame();
        keys.releaseKey(k);
        frame();
    }
    // The opening stop, with the keyboard: open the doors when the button comes, close them when it turns.
    void boardWithKeys() {
        ASSERT_TRUE(until([&] { return shown(c->DoorButton); }, 30.f));
        tapKey(ns::Key::E);
        ASSERT_TRUE(until([&] { return shown(c->DoorButton) && c->DoorCanbeClosed; }, 30.f));
        tapKey(ns::Key::E);
        // The controls come back a moment after the doors close.
        ASSERT_TRUE(until([&] { return shown(c->HUD) && shown(c->UIControlles); }, 10.f));
    }
    // The locomotive's distance along `route`.
    float along(const std::vector<int>& route) const {
        return data.geometry->offset(route, c->Scon->engineRb->gameObject().transform().position()).distance;
    }
};

} // namespace hudtest
