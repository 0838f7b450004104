// Stretches a backdrop picture to the main camera's view: on the first frame its object's scale is set so
// that the picture drawn by sr spans exactly the height an orthographic main camera sees (x and z stay 1).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class MeshRenderer;

class NewBehaviourScript : public Component {
    NS_MESSAGES(NewBehaviourScript, NS_MSG(Resize))
    NS_REFS(NewBehaviourScript, NS_REF(sr))
public:
    // The renderer of the picture (a flat quad).
    Ref<MeshRenderer> sr;

    NewBehaviourScript() = default;
    NewBehaviourScript(const NewBehaviourScript&) = default;

    void start() override { Resize(); }

    void Resize();
};

} // namespace ns
