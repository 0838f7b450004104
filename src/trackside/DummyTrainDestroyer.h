// A trigger volume at the end of a dummy train's run: a collider whose object is named "DummyDestroyer"
// entering it destroys Train.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class DummyTrainDestroyer : public Component {
    NS_COMPONENT(DummyTrainDestroyer)
public:
    static constexpr const char* kDestroyerName = "DummyDestroyer";

    ObjectId Train;

    DummyTrainDestroyer() = default;
    DummyTrainDestroyer(const DummyTrainDestroyer&) = default;

    void onTriggerEnter(Collider& other) override;
    void remap(const CloneMap& map) override { Train = map(Train); }
};

} // namespace ns
