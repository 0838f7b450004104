// An engine-wide service driven by the main loop (physics, tweens, later render and audio). Systems are
// added with engine.addSystem<T>(args...) and live as long as the Engine; core never includes them.
#pragma once

#include "platform/core/ObjectId.h"

namespace ns {

class Component;
class Engine;

class System {
public:
    virtual ~System() = default;

    // Once per fixed step, after the components' fixedUpdate (dt is the fixed step, 0.02 s).
    virtual void fixedStep(float dt) { (void)dt; }
    // Once per frame, after the components' update (dt is the scaled frame time).
    virtual void update(float dt) { (void)dt; }
    // Once per frame, after the components' lateUpdate.
    virtual void lateUpdate() {}
    // An object is being destroyed (its components already got onDisable/onDestroy); drop what refers to it.
    virtual void onObjectDestroyed(ObjectId id) { (void)id; }
    // The objects of the scene that was left are gone; survivors remain.
    virtual void onSceneUnloaded() {}
    // Just added to the engine (engine() is set).
    virtual void onAttached() {}
    // For a system that asked Engine::watchComponents: a component became live (enabled, awake, on an object
    // active in the hierarchy; before its onEnable) or stopped being live (before its onDisable).
    virtual void onComponentLive(Component& component, bool live) {
        (void)component;
        (void)live;
    }

    Engine& engine() const { return *engine_; }

private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

} // namespace ns
