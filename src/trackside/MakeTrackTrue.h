// Sets two track pieces' colliders when the scene loads: OldTrackLeft's mesh collider on (solid from the
// start), NewTrackLeft's off. An object without a mesh collider is skipped.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class MakeTrackTrue : public Component {
    NS_COMPONENT(MakeTrackTrue)
    NS_REFS(MakeTrackTrue, NS_REF(OldTrackLeft), NS_REF(NewTrackLeft))
public:
    Ref<GameObject> OldTrackLeft;
    Ref<GameObject> NewTrackLeft;

    MakeTrackTrue() = default;
    MakeTrackTrue(const MakeTrackTrue&) = default;

    void awake() override;

private:
    void setCollider(GameObject* o, bool on);
};

} // namespace ns
