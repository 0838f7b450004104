/*
 * fixedUpdate asks onRails in each physics step and flips the rigidbody's own gravity flag to
 * match, so built-in gravity and the along-track force added here never act in the same step.
 */
#include "train/RailBorneBody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"

namespace ns {

bool RailBorneBody::onRails() const {
    // An empty list counts as off the rails, so a body with no wheel sets assigned keeps full
    // gravity.
    if (guides.empty()) return false;
    for (RailGuide* g : guides)
        if (!g || !g->isGuided()) return false;
    return true;
}

void RailBorneBody::fixedUpdate() {
    Rigidbody* rb = getComponent<Rigidbody>();
    if (!rb) return;
    if (!onRails()) {
        if (!rb->useGravity()) rb->setUseGravity(true);
        return;
    }
    if (rb->useGravity()) rb->setUseGravity(false);
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!world) return;
    const Vec3 along = transform().forward();
    // With gravity 9.8 straight down and the nose pointing down a slope whose sine is 0.1, a body
    // of mass 1000 gets a forward force of 980; on level track it gets none.
    rb->addForce(along * (Vec3::dot(world->gravity(), along) * rb->mass()));
}

void RailBorneBody::FreezTrain() {
    if (Rigidbody* rb = getComponent<Rigidbody>()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
}

} // namespace ns
