// A UI picture: a sprite by name (or a plain colour when it has none), tinted by its colour. A Filled image
// shows only fillAmount of itself: horizontally, vertically, or as a radial sweep.
#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace ns {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
    NS_COMPONENT(Image)
public:
    // The sprite's name in the game's sprite set; empty: a solid colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the edge or corner the fill starts at.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not-a-number counts as 0.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.f;
};

} // namespace ns
