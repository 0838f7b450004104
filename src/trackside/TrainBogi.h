// Marker on each coach: groups the coach's characters for the level builder. No rule reads its fields.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class TrainBogi : public Component {
    NS_COMPONENT(TrainBogi)
public:
    ObjectId OustsidePaasengers;
    ObjectId InsidePassngers;

    TrainBogi() = default;
    TrainBogi(const TrainBogi&) = default;

    void remap(const CloneMap& map) override;
};

} // namespace ns
