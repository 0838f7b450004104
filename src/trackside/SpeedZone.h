// A trigger volume tagged "SpeedZone" where a new speed limit begins; the player's EngineCollision reads
// it. When it wakes it paints Limit on its sign's text.
//
// Editor fields: Limit (speedometer units), SpeedText (optional: the object with the sign's Text), Board
// (optional: the sign board, left standing at the scene root once the zone is passed).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class SpeedZone : public Component {
    NS_COMPONENT(SpeedZone)
    NS_REFS(SpeedZone, NS_REF(SpeedText), NS_REF(Board))
public:
    int Limit = 100;
    Ref<GameObject> SpeedText;
    Ref<GameObject> Board;

    SpeedZone() = default;
    SpeedZone(const SpeedZone&) = default;

    void awake() override;
};

} // namespace ns
