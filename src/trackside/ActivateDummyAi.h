// Marks a dummy AI train in the level data; it has no behaviour and nothing reads its field.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class ActivateDummyAi : public Component {
    NS_COMPONENT(ActivateDummyAi)
    NS_REFS(ActivateDummyAi, NS_REF(ThisTrain))
public:
    Ref<GameObject> ThisTrain;

    ActivateDummyAi() = default;
    ActivateDummyAi(const ActivateDummyAi&) = default;
};

} // namespace ns
