/*
 * Steps straight to the target by speed times frame time: 20 over 0.02 s gives 0.4 units.
 */
#include "trackside/AIUsingMoveTo.h"

#include "platform/core/Engine.h"

namespace ns {

void AIUsingMoveTo::update() {
    GameObject* target = Target.get();
    if (!target) return;
    Transform& t = transform();
    t.setPosition(Vec3::moveTowards(t.position(), target->transform().position(), speed * engine().time().deltaTime()));
}

} // namespace ns
