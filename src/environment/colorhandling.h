// Tints a shared material to the level's light on its first frame: full white on a clear day, dark grey
// otherwise. The colour is set on the material, so every renderer sharing it follows, and it keeps that
// tint until a colorhandling sets it again.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace ns {

class colorhandling : public Component {
    NS_COMPONENT(colorhandling)
public:
    MaterialRef myMat;

    colorhandling() = default;
    colorhandling(const colorhandling&) = default;

    void start() override;
};

} // namespace ns
