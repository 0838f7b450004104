// A trigger volume at the end of a dummy train's run: a collider whose object is named "DummyDestroyer"
// entering it destroys Train.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class DummyTrainDestroyer : public Component {
    NS_COMPONENT(DummyTrainDestroyer)
    NS_REFS(DummyTrainDestroyer, NS_REF(Train))
public:
    static constexpr const char* kDestroyerName = "DummyDestroyer";

    Ref<GameObject> Train;

    DummyTrainDestroyer() = default;
    DummyTrainDestroyer(const DummyTrainDestroyer&) = default;

    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
