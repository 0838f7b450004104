// The root of one level crossing. "CloseGates" (from its HornZoneEnebler child) lowers both barrier arms:
// each turns to a world z angle of 0 over 5 s. No rule raises them again.
//
// Editor fields: Gate1, Gate2 (the barrier arms; a missing one is skipped).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class HornZone : public Component {
    NS_MESSAGES(HornZone, NS_MSG(CloseGates))
    NS_REFS(HornZone, NS_REF(Gate1), NS_REF(Gate2))
public:
    static constexpr float kCloseSeconds = 5.f;

    Ref<GameObject> Gate1;
    Ref<GameObject> Gate2;

    HornZone() = default;
    HornZone(const HornZone&) = default;

    void CloseGates();
};

} // namespace ns
