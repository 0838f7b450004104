// Marks a dummy AI train in the level data; it has no behaviour and nothing reads its field.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class ActivateDummyAi : public Component {
    NS_COMPONENT(ActivateDummyAi)
public:
    ObjectId ThisTrain;

    ActivateDummyAi() = default;
    ActivateDummyAi(const ActivateDummyAi&) = default;

    void remap(const CloneMap& map) override { ThisTrain = map(ThisTrain); }
};

} // namespace ns
