/*
 * Reads its goal once on waking, so moving Pos2 later does not redirect the vehicle.
 */
#include "trackside/Carpatrol.h"

#include "platform/core/Engine.h"

namespace ns {

void Carpatrol::awake() {
    GameObject* end = Pos2.get();
    hasTarget_ = end != nullptr;
    if (end)
        Target = end->transform().position();
    else
        engine().log().error("Carpatrol \"" + gameObject().name() + "\": Pos2 is missing");
}

void Carpatrol::update() {
    if (!hasTarget_) return;
    Transform& t = transform();
    const Vec3 at = t.position();
    // The step scales with frame time: Speed 1 over 0.02 s moves 0.02 units, and moveTowards never
    // overshoots.
    t.setPosition(Vec3::moveTowards(at, {Target.x, at.y, Target.z}, Speed * engine().time().deltaTime()));
}

} // namespace ns
