/*
 * Rolls a drawn wheel by dividing each frame's travel along its parent's forward direction by the
 * radius; the first update after enabling only records the position, so a jump made while disabled
 * adds no turn.
 */
#include "scenes/art/WheelSpin.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "scenes/art/ArtKit.h"

#include <cmath>

namespace ns {

void WheelSpin::start() {
    drawn_ = ArtKit::drawnIn(engine());
}

void WheelSpin::lateUpdate() {
    if (!drawn_) return;
    Transform& t = gameObject().transform();
    const Vec3 now = t.position();
    if (primed_ && radius > 0.f) {
        const Vec3 forward = t.parent() ? t.parent()->forward() : Vec3::forward();
        const float travelled = Vec3::dot(now - last_, forward);
        // Travel over radius is in radians: 0.15 m on a 0.3 m wheel gives 0.5, or about 28.6
        // degrees.
        angle_ = std::fmod(angle_ + travelled / radius * 57.2957795f, 360.f);
        t.setLocalRotation(Quat::angleAxis(angle_, Vec3::right()));
    }
    last_ = now;
    primed_ = true;
}

} // namespace ns
