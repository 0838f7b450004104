#include "trackside/MakeTrackTrue.h"

#include "platform/core/Engine.h"
#include "platform/physics/MeshCollider.h"

namespace ns {

void MakeTrackTrue::setCollider(ObjectId id, bool on) {
    GameObject* o = id.valid() ? engine().resolve(id) : nullptr;
    if (auto* collider = o ? o->getComponent<MeshCollider>() : nullptr) collider->setEnabled(on);
}

void MakeTrackTrue::awake() {
    setCollider(OldTrackLeft, true);
    setCollider(NewTrackLeft, false);
}

} // namespace ns
