// Keeps its object turned towards a fixed target set in the scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class TestLookat : public Component {
    NS_COMPONENT(TestLookat)
public:
    ObjectId TargetLook;

    TestLookat() = default;
    TestLookat(const TestLookat&) = default;

    void update() override;
    void remap(const CloneMap& map) override;
};

} // namespace ns
