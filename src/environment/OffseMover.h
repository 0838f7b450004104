// Scrolls the main texture of its object's renderer sideways with game time: offset x = time x scrollSpeed.
// It scrolls a copy of the material of its own, so other objects drawn with the same material stay still.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class MeshRenderer;

class OffseMover : public Component {
    NS_COMPONENT(OffseMover)
    NS_REFS(OffseMover, NS_REF(rend))
public:
    // Texture widths per second.
    float scrollSpeed = -0.5f;
    // The own renderer, taken on the first frame.
    Ref<MeshRenderer> rend;

    OffseMover() = default;
    OffseMover(const OffseMover&) = default;

    void start() override;
    void update() override;
};

} // namespace ns
