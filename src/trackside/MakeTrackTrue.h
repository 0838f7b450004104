// Sets two track pieces' colliders when the scene loads: OldTrackLeft's mesh collider on (solid from the
// start), NewTrackLeft's off. An object without a mesh collider is skipped.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class MakeTrackTrue : public Component {
    NS_COMPONENT(MakeTrackTrue)
public:
    ObjectId OldTrackLeft;
    ObjectId NewTrackLeft;

    MakeTrackTrue() = default;
    MakeTrackTrue(const MakeTrackTrue&) = default;

    void awake() override;
    void remap(const CloneMap& map) override;

private:
    void setCollider(ObjectId id, bool on);
};

} // namespace ns
