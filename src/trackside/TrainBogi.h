// Marker on each coach: groups the coach's characters for the level builder. No rule reads its fields.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class TrainBogi : public Component {
    NS_COMPONENT(TrainBogi)
    NS_REFS(TrainBogi, NS_REF(OustsidePaasengers), NS_REF(InsidePassngers))
public:
    Ref<GameObject> OustsidePaasengers;
    Ref<GameObject> InsidePassngers;

    TrainBogi() = default;
    TrainBogi(const TrainBogi&) = default;
};

} // namespace ns
