// A small engine with a physics world and helpers to build bodies, colliders and track for the tests.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ns::test {

// Records the physics callbacks its object receives.
class EventRecorder : public Component {
    NS_COMPONENT(EventRecorder)
public:
    // One line per callback in order of arrival, such as "enter Gate".
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    void onTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name()); }
    void onTriggerStay(Collider& other) override { events.push_back("stay " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("collide " + c.gameObject().name());
        collisions.push_back(c);
    }
    // Matches whole strings, so "enter Gate" does not count "enter Gate2"; each match adds 1.
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& s : events)
            n += s == e;
        return n;
    }
};

// The engine is declared before the world, which is a reference to a system the engine creates.
class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();

    // Runs frames of one fixed step each until `n` physics steps have run.
    void steps(int n) {
        const auto target = world.stepCount() + std::uint64_t(n);
        // A frame may run no step when the accumulated time falls just short, so the loop goes by
        // the step counter. The guard stops it after 4n + 4 frames, which is 8 for a single step.
        for (int guard = 0; world.stepCount() < target && guard < n * 4 + 4; ++guard)
            engine.frame(0.02f);
        // Also catches a frame that ran too many steps. ASSERT leaves this helper only; the
        // calling test goes on.
        ASSERT_EQ(world.stepCount(), target);
    }

    // Has no Rigidbody, so it stays where it is put. The size is the full extent: height 1 centred
    // at -0.5 has its top at 0.
    GameObject& box(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(pos);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setIsTrigger(trigger);
        return o;
    }

    // A dynamic body; on a floor at height 0 it comes to rest with its centre at its radius.
    GameObject& ball(const std::string& name, const Vec3& pos, float radius = 0.5f, float mass = 1.f) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<SphereCollider>().setRadius(radius);
        o.addComponent<Rigidbody>().setMass(mass);
        return o;
    }
};

} // namespace ns::test
