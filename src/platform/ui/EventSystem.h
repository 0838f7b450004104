// Delivers pointer events to UI elements, once a frame after the components' update. For each pointer (the
// mouse as pointer 0, hovering too; every other touch while it is down) it finds the topmost raycast-target
// graphic under it: root canvases in draw order, and inside a canvas the later element in the tree (drawn
// later) on top. Then: exit / enter for objects the pointer left / reached (the hit object and its
// ancestors), down, drag and up to the element the press went to, and click when the release is over the
// same element. Reads PointerInput and Screen from the engine; does nothing without a PointerInput.
// The live pointer handlers are kept per object as components come and go (Engine::watchComponents), so
// finding the one an event goes to asks no component what it is.
#pragma once

#include "platform/core/ObjectId.h"
#include "platform/core/System.h"
#include "platform/render/Vec2.h"
#include "platform/ui/PointerEvent.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace ns {

class Canvas;
class Component;
class GameObject;
class Graphic;
class MessageTable;
class PointerHandler;
class PointerInput;

class EventSystem : public System {
public:
    void update(float dt) override;
    void onSceneUnloaded() override { pointers_.clear(); }
    void onAttached() override;
    void onComponentLive(Component& component, bool live) override;

    // The topmost hit graphic's object under a screen point, or nullptr.
    GameObject* raycast(const Vec2& screenPoint) const;
    // Whether that pointer is over a UI element now (pointer 0: the mouse or first touch).
    bool isPointerOverUI(int pointerId = 0) const;
    // A canvas was enabled or disabled (or its object shown, hidden or destroyed).
    void canvasesChanged() { canvasesChanged_ = true; }
    // The object that pointer's press went to (nullptr when it is not pressed).
    GameObject* pressedObject(int pointerId = 0) const;

private:
    struct PointerState {
        std::vector<ObjectId> hovered; // hit object first, then its ancestors
        ObjectId press;
        ObjectId drag;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool pressed = false;
        bool dragging = false;
        // What was under the pointer last frame; a pointer that holds still with no press or release
        // reuses it while that object is still shown, instead of hit-testing every canvas again.
        ObjectId lastHit;
        bool hitKnown = false;
    };
    struct Sample {
        int id;
        Vec2 position;
        bool down, held, up, gone;
    };

    void process(const Sample& s);
    GameObject* raycastIn(const std::vector<Canvas*>& canvases, const Vec2& screenPoint) const;
    void hover(PointerState& st, PointerEvent& ev, GameObject* hit);
    void leaveAll(PointerState& st, PointerEvent& ev);
    GameObject* live(ObjectId id) const;
    struct Handler {
        Component* component;
        PointerHandler* handler;
    };
    // The object's live handlers taking part in that event, in the order of its components.
    std::vector<PointerHandler*> handlersOn(const GameObject& o, unsigned kind) const;
    // The nearest of `start` and its ancestors with a live handler for that event, or nullptr.
    GameObject* handlerFor(GameObject* start, unsigned kind) const;
    void deliver(GameObject* target, unsigned kind, const PointerEvent& ev) const;
    PointerInput* input() const;

    // The live pointer handlers of each object that has any, in the order of its components.
    std::unordered_map<const GameObject*, std::vector<Handler>> handlers_;
    // Whether a component class is a pointer handler, asked once per class.
    std::unordered_map<const MessageTable*, bool> handlerClasses_;

    std::map<int, PointerState> pointers_;
    // The root canvases in draw order, gathered once per update for all pointers (a scan of the scene).
    // Objects are destroyed only at the end of a frame, so the pointers stay valid through the update.
    std::vector<Canvas*> frameCanvases_;
    // The root canvases' objects as last scanned; canvases tell when one is enabled or disabled.
    std::vector<ObjectId> knownCanvases_;
    bool canvasesChanged_ = true;
};

} // namespace ns
