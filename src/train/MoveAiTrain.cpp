/*
 * Steps an object along world axes while a stored preference is 0. awake writes that 0, so each
 * load starts with movement allowed, and update checks the value again every frame.
 */
#include "train/MoveAiTrain.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsSystem.h"
#include "train/TrainLayers.h"

namespace ns {

void MoveAiTrain::awake() {
    PrefsSystem::of(engine()).setInt(kPrefKey, 0);
    if (PhysicsWorld* world = engine().system<PhysicsWorld>()) TrainLayers::apply(*world);
}

void MoveAiTrain::update() {
    if (canMove_.get(PrefsSystem::of(engine())) != 0) return;
    const float step = Speed * engine().time().deltaTime();
    const struct {
        bool on;
        Vec3 axis;
    } moves[] = {{MovingZMinus, {0.f, 0.f, -1.f}},
                 {MovingZPlus, {0.f, 0.f, 1.f}},
                 {MovingXPlus, {1.f, 0.f, 0.f}},
                 {MovingXMinus, {-1.f, 0.f, 0.f}}};
    for (const auto& m : moves) {
        if (!m.on) continue;
        // The position is read again for each flag, so steps add up and opposite flags cancel out.
        const Vec3 p = transform().position();
        transform().setPosition(Vec3::moveTowards(p, p + m.axis * kStepReach, step));
    }
}

} // namespace ns
