/*
 * Drives a wheel by putting torque on its Rigidbody. start prepares the body and looks up the
 * level controller; each physics step then turns the controller's throttle and brake into mass,
 * drag and torque. A wheel marked isCustomAI ignores the controller and gets a constant torque.
 */
#include "train/MoveTrain.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "train/TrainLayers.h"
#include "train/TrainSelfControll.h"

namespace ns {

// Looked up on demand, so the freeze calls also work before start has run.
Rigidbody* MoveTrain::body() {
    if (!rb) rb = getComponent<Rigidbody>();
    return rb;
}

void MoveTrain::setUpWheel() {
    power = 80;
    if (PrefsSystem::of(engine()).getInt("SelTrain") <= 2) power = 40;
    rb = getComponent<Rigidbody>();
    TempBoolForSpeed = true;
    TempBoolForSpeed2 = false;
    TempBoolForSpeed3 = false;
    if (rb) {
        rb->setMaxAngularVelocity(50.f);
        rb->setAngularDrag(0.8f);
    } else {
        engine().log().error("MoveTrain on \"" + gameObject().name() + "\": no Rigidbody on the wheel");
    }
    if (PhysicsWorld* world = engine().system<PhysicsWorld>()) TrainLayers::apply(*world);
    // The legacy throttle slider's output is reset by that slider's own class when it exists.
}

void MoveTrain::start() {
    setUpWheel();
    if (!isCustomAI) {
        Controller = nullptr;
        if (GameObject* gm = engine().find("GameManager")) Controller = gm->getComponent<TrainController>();
    }
}

void MoveTrain::aiStep() {
    TrainSpeed = kAiTorque;
    if (rb->mass() != kAiMass) rb->setMass(kAiMass);
    if (rb->drag() != kAiDrag) rb->setDrag(kAiDrag);
    rb->addRelativeTorque({kAiTorque, 0.f, 0.f});
}

void MoveTrain::fixedUpdate() {
    if (!rb) return;
    if (isCustomAI) {
        aiStep();
        return;
    }
    // Without a level controller there is no throttle to read: the step is skipped.
    if (!Controller) return;
    if (Controller->Breaking) {
        TrainSpeed = 0.f;
        // Drag grows step by step from whatever driving left, so braking bites gradually, and it
        // stops growing once kMaxDrag is reached.
        if (rb->drag() < kMaxDrag) {
            if (rb->mass() != kBrakeMass) rb->setMass(kBrakeMass);
            rb->setDrag(rb->drag() + kBrakeDragPerSecond * engine().time().fixedDeltaTime());
            TempBoolForSpeed = true;
            TempBoolForSpeed2 = false;
            TempBoolForSpeed3 = false;
        }
        return;
    }
    const float accel = Controller->Accel;
    TrainSpeed = accel * float(power);
    if (rb->mass() != kDriveMass) rb->setMass(kDriveMass);
    // Throttle 0 gives a drag of 4 and 0.5 gives 2.2; just below 1 it nears 0.4, and exactly 1
    // drops it to 0. This also replaces the drag built up by braking.
    rb->setDrag(accel == 1.f ? 0.f : (2.f - 1.8f * accel) * 2.f);
    // At MaxSpeed the torque stops but the drag stays.
    if (Scont && Scont->CurSpeed < Scont->MaxSpeed && CanDrive) rb->addRelativeTorque({TrainSpeed, 0.f, 0.f});
}

void MoveTrain::FreezTrain() {
    if (Rigidbody* b = body()) {
        b->setVelocity({});
        b->setAngularVelocity({});
        // Only rotation is locked; the position stays free.
        b->setConstraints(RigidbodyConstraints::FreezeRotation);
    }
}

void MoveTrain::unFreezTrain() {
    if (Rigidbody* b = body()) b->setConstraints(RigidbodyConstraints::None);
}

// While driving, fixedUpdate overwrites the linear drag but leaves the angular drag as set here.
void MoveTrain::LimitedFreez() {
    if (Rigidbody* b = body()) {
        b->setDrag(10.f);
        b->setAngularDrag(10.f);
    }
}

void MoveTrain::onDestroy() {
    rb = nullptr;
}

} // namespace ns
