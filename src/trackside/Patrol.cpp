/*
 * Walks its object between two end points, steering by a copied position. Each frame moves, then
 * faces, then perhaps swaps Target, so a new heading takes effect on the next frame.
 */
#include "trackside/Patrol.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace ns {

void Patrol::awake() {
    GameObject* end = Pos2.get();
    if (!end || !Pos1.get())
        engine().log().error(std::string(typeName()) + " \"" + gameObject().name() + "\": Pos1 or Pos2 is missing");
    if (end) Target = end->transform().position();
    if (splDelay > 0) invoke(Name("SpecialAnim"), kSpecialAnimDelay);
}

void Patrol::update() {
    GameObject* a = Pos1.get();
    GameObject* b = Pos2.get();
    if (!a || !b) return;
    Transform& t = transform();
    t.setPosition(Vec3::moveTowards(t.position(), Target, Speed * engine().time().deltaTime()));
    // Standing on Target leaves no direction to look in.
    if (Vec3::distance(t.position(), Target) > 1e-4f) t.lookAt(Target);
    if (Vec3::distance(t.position(), Target) < kTurnDistance) {
        const Vec3 first = a->transform().position();
        // Exact equality tells which end was being approached; this relies on Pos1 staying where
        // it was when Target was copied.
        Target = Target == first ? b->transform().position() : first;
    }
}

void Patrol::SpecialAnim() {
    auto* anim = getComponent<Animator>();
    if (!anim) return;
    anim->setInteger("CurAnim", splDelay);
    anim->setTrigger("Transit");
}

} // namespace ns
