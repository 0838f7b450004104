// Keeps its object turned towards a fixed target set in the scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class TestLookat : public Component {
    NS_COMPONENT(TestLookat)
    NS_REFS(TestLookat, NS_REF(TargetLook))
public:
    Ref<GameObject> TargetLook;

    TestLookat() = default;
    TestLookat(const TestLookat&) = default;

    void update() override;
};

} // namespace ns
