// Stretches a backdrop picture to the main camera's view: on the first frame its object's scale is set so
// that the picture drawn by sr spans exactly the height an orthographic main camera sees (x and z stay 1).
#pragma once

#include "platform/core/Component.h"

namespace ns {

class MeshRenderer;

class NewBehaviourScript : public Component {
    NS_MESSAGES(NewBehaviourScript, NS_MSG(Resize))
public:
    // The renderer of the picture (a flat quad).
    MeshRenderer* sr = nullptr;

    NewBehaviourScript() = default;
    NewBehaviourScript(const NewBehaviourScript&) = default;

    void start() override { Resize(); }
    void remap(const CloneMap& map) override;

    void Resize();
};

} // namespace ns
