// A vehicle that drives once to a point and stays there: every frame it moves towards Target's x and z, at
// its own height, by at most Speed units per second.
//
// Editor fields: Pos2 (the point; without it the vehicle stands), Speed. State: Target (Pos2's position,
// taken when the vehicle wakes).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace ns {

class Carpatrol : public Component {
    NS_COMPONENT(Carpatrol)
    NS_REFS(Carpatrol, NS_REF(Pos2))
public:
    Ref<GameObject> Pos2;
    Vec3 Target;
    float Speed = 1.f;

    Carpatrol() = default;
    Carpatrol(const Carpatrol&) = default;

    void awake() override;
    void update() override;

private:
    bool hasTarget_ = false;
};

} // namespace ns
