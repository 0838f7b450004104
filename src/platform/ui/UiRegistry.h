// What the UI renderer and the event system read, kept as components come and go: the live canvases, and
// the live overlay images and texts together (their draw order breaks ties of z by this order), each in
// the order a walk over the objects would find them (ComponentRegistry). Made by the first of them enabled
// in an engine.
#pragma once

#include "platform/core/System.h"
#include "platform/render/ComponentRegistry.h"

namespace ns {

class Canvas;
class Component;
class Engine;

class UiRegistry : public System {
public:
    // The engine's registry, made on first use.
    static UiRegistry& of(Engine& engine);
    // nullptr while none of them has been enabled in the engine.
    static const UiRegistry* find(const Engine& engine);

    ComponentRegistry<Canvas> canvases;
    // OverlayImage and OverlayText components.
    ComponentRegistry<Component> overlays;
};

} // namespace ns
