/*
 * Puts two track pieces into their starting collision state on waking.
 */
#include "trackside/MakeTrackTrue.h"

#include "platform/core/Engine.h"
#include "platform/physics/MeshCollider.h"

namespace ns {

void MakeTrackTrue::setCollider(GameObject* o, bool on) {
    // A null object takes the same path as one without the collider.
    if (auto* collider = o ? o->getComponent<MeshCollider>() : nullptr) collider->setEnabled(on);
}

void MakeTrackTrue::awake() {
    setCollider(OldTrackLeft, true);
    setCollider(NewTrackLeft, false);
}

} // namespace ns
