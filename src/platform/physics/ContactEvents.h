// The trigger and collision events of a PhysicsWorld: after each Bullet step the touching collider pairs are
// read from the contact manifolds, compared with the last step's, and buffered; the buffer is then drained in
// a fixed order, whatever order Bullet found the pairs in:
//   1. trigger enters, 2. trigger stays, 3. trigger exits, 4. collision enters;
// within each kind by pair (the lower collider serial, then the higher), so runs repeat exactly. Each event
// goes to the first collider's side, then to the second's; a side is the collider's object and, if
// different, the object of its body, each active in the hierarchy, its components that declare the hook
// (their class table says so) in order. A component
// (or object) destroyed by an earlier callback of the drain is not called again; a collider disabled by an
// earlier callback gets no enter, stay or collision afterwards, only the exit its disabling sent, which goes
// out when the drain is done. Private to the physics module.
#pragma once

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ns {

class Component;
class GameObject;

class ContactEvents {
public:
    enum class Kind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

    // Reads the touches of the step just done and buffers the events they make.
    void collect(btCollisionDispatcher& dispatcher);
    // Delivers the buffered events in the fixed order, then the exits sent meanwhile.
    void drain();

    // A collider leaves: its pairs are forgotten, and with sendExits each trigger it touched gets its exit
    // (at once, or after the drain when one is running).
    void dropPairsOf(Collider& c, bool sendExits);

    // The collider a Bullet object (and compound child) stands for.
    static Collider* colliderOf(const btCollisionObject* o, int index);

private:
    struct PairRecord {
        std::uint64_t key;
        Collider* a; // lower serial
        Collider* b;
    };
    struct Touch {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        ContactPoint contact; // as seen from a
    };
    struct Event {
        Kind kind;
        Collider* a;
        Collider* b;
        std::size_t first, count; // contacts in touches_
    };

    static bool live(const Collider& c);
    // The objects a collider's events go to: its own, and its body's when that is another.
    static int sidesOf(const Collider& c, GameObject* out[2]);
    static Vec3 pointVelocity(const Collider& c, const Vec3& p);
    static void deliverTrigger(Collider& self, Collider& other, Kind kind);
    static void deliverCollision(Collider& self, const Collision& col);
    void flushExits();

    std::vector<PairRecord> triggerPairs_, collisionPairs_; // sorted by key
    std::vector<Touch> touches_;
    std::vector<Event> events_;
    std::vector<PairRecord> nowTrigger_, nowCollision_;
    bool dispatching_ = false;
    std::vector<std::pair<Collider*, Collider*>> pendingExits_;
};

} // namespace ns
