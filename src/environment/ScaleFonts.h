// Fits its object's overlay text to the screen each frame before drawing: the font size a fraction
// (1 / ratio) of the screen width, the offset a fraction of the screen's width and height.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Vec2.h"

namespace ns {

class ScaleFonts : public Component {
    NS_COMPONENT(ScaleFonts)
public:
    // x: a fraction of the screen width, y: of the screen height.
    Vec2 offset;
    float ratio = 10.f;

    ScaleFonts() = default;
    ScaleFonts(const ScaleFonts&) = default;

    void start() override;
    void lateUpdate() override;
};

} // namespace ns
