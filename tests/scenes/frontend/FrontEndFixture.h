// The garage and the level map as the game has them, in one engine with a 1280 x 800 screen: the real scene
// builders, the level tables from data/levels, and plain stand-ins for the scenes they lead to ("Menu",
// "Loading", "Level1", "Level2": so only levels 1 and 2 have scenes). The pointer and the keys are played
// through PointerInput, KeyInput and the EventSystem, as a player's.
#pragma once

#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "scenes/frontend/LevelSelectionBuilder.h"
#include "scenes/frontend/TrainSelectionBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fetest {

struct FrontEnd {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::Screen& screen = engine.installed<ns::Screen>("Screen");
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    ns::EventSystem& events = engine.installed<ns::EventSystem>("EventSystem");
    ns::KeyInput& keys = engine.installed<ns::KeyInput>("KeyInput");
    std::vector<std::string> loadRequests;

    FrontEnd() {
        engine.scenes().add("Menu", [](ns::Engine& e) { e.createObject("MenuStandIn"); });
        engine.scenes().add("TrainSelection", [](ns::Engine& e) { ns::TrainSelectionBuilder::build(e); });
        engine.scenes().add("LevelSelection", [](ns::Engine& e) { ns::LevelSelectionBuilder::build(e); });
        for (const char* other : {"Loading", "Level1", "Level2"})
            engine.scenes().add(other, [](ns::Engine& e) { e.createObject("StandIn"); });
        engine.scenes().onLoadRequested([this](const std::string& name) { loadRequests.push_back(name); });
    }

    ns::PrefStore& prefs() { return ns::PrefsSystem::of(engine); }

    void open(const char* scene) {
        engine.scenes().loadSceneNow(scene);
        frame();
    }
    void frame() { engine.frame(1.f / 60.f); }
    void frames(float seconds) {
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i)
            frame();
    }

    ns::GameObject& obj(const std::string& name) {
        ns::GameObject* o = engine.find(name);
        if (!o) throw std::runtime_error("no active object \"" + name + "\"");
        return *o;
    }
    bool shown(const std::string& name) { return engine.find(name) != nullptr; }

    // A press and release over the middle of a UI element.
    void click(const std::string& name) {
        auto* rt = obj(name).getComponent<ns::RectTransform>();
        if (!rt) throw std::runtime_error("\"" + name + "\" is not a UI element");
        const ns::Rect r = rt->screenRect(screen);
        tapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    void tapAt(ns::Vec2 p) {
        input.mouseMove(p);
        input.mouseDown(0, p);
        frame();
        input.mouseUp(0, p);
        frame();
    }
    // A press and release on a 3D object, through the main camera.
    void tapWorld(const std::string& name) {
        const ns::Vec3 p = ns::Camera::main(engine)->worldToScreenPoint(obj(name).transform().position());
        tapAt({p.x, p.y});
    }
    // A one-finger drag from a to b over `steps` frames, released at b.
    void drag(ns::Vec2 a, ns::Vec2 b, int steps = 20) {
        input.mouseMove(a);
        input.mouseDown(0, a);
        frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            input.mouseMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            frame();
        }
        input.mouseUp(0, b);
        frame();
    }
    void press(ns::Key k) {
        keys.pressKey(k);
        frame();
        keys.releaseKey(k);
        frame();
    }
    bool requested(const std::string& scene) const {
        for (const auto& s : loadRequests)
            if (s == scene) return true;
        return false;
    }
};

} // namespace fetest
