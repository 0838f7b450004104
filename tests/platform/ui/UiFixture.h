// A small UI scene for the tests: an engine with a screen, pointer input and the event system, and helpers
// to build elements and to tap or drag for a frame.
#pragma once

#include "platform/Registries.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct UiFixture : ::testing::Test {
    ns::Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    ns::Screen& screen = engine.addSystem<ns::Screen>(1280, 800);
    ns::PointerInput& input = engine.addSystem<ns::PointerInput>();
    ns::EventSystem& events = engine.addSystem<ns::EventSystem>();

    ns::Canvas& makeCanvas(const char* name = "Canvas") {
        auto& obj = engine.createObject(name);
        obj.addComponent<ns::RectTransform>();
        return obj.addComponent<ns::Canvas>();
    }
    // An element of a given size at an anchored position (centre anchors and pivot unless changed).
    ns::RectTransform& makeRect(const char* name, ns::GameObject& parent, ns::Vec2 pos, ns::Vec2 size) {
        auto& obj = engine.createObject(name, &parent);
        auto& rt = obj.addComponent<ns::RectTransform>();
        rt.sizeDelta = size;
        rt.setAnchoredPosition(pos);
        return rt;
    }
    ns::Image& makeImage(const char* name, ns::GameObject& parent, ns::Vec2 pos, ns::Vec2 size) {
        return makeRect(name, parent, pos, size).gameObject().addComponent<ns::Image>();
    }
    void frame() { engine.frame(1.f / 60.f); }
    void tap(ns::Vec2 p) {
        input.mouseDown(0, p);
        input.mouseUp(0, p);
        frame();
    }
};

// Records the pointer events an element receives.
class Recorder : public ns::Component, public ns::PointerHandler {
    NS_COMPONENT(Recorder)
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    unsigned accepts = kAll;
    unsigned pointerEvents() const override { return accepts; }
    void onPointerEnter(const ns::PointerEvent&) override { add("enter"); }
    void onPointerExit(const ns::PointerEvent&) override { add("exit"); }
    void onPointerDown(const ns::PointerEvent&) override { add("down"); }
    void onPointerUp(const ns::PointerEvent&) override { add("up"); }
    void onPointerClick(const ns::PointerEvent&) override { add("click"); }
    void onBeginDrag(const ns::PointerEvent&) override { add("begindrag"); }
    void onDrag(const ns::PointerEvent&) override { add("drag"); }
    void onEndDrag(const ns::PointerEvent&) override { add("enddrag"); }

private:
    void add(const char* what) {
        if (log) log->push_back(tag + ":" + what);
    }
};
