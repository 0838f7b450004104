// The UI's pictures, drawn in code: panels and rounded buttons (9-sliced), circles, the throttle slider's
// track, fill and knob, the turn strip and its thumb, turn arrows, the icons of the horn, door, camera, light,
// brake and pause buttons, a speed limit sign and a speed dial with its needle. Shapes are signed distance fields
// sampled per texel, so edges are smooth at any size. White pictures are meant to be tinted by the image's colour; the
// buttons carry their own colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ns {

class UiSprites {
public:
    struct Picture {
        std::string name;
        int width = 0, height = 0;
        // Sliced images keep this many texels of every edge unstretched.
        int border = 0;
        // Premultiplied RGBA, 8 bits a channel, the top row first.
        std::vector<std::uint8_t> rgba;
    };

    // Every picture of the UI, by the names the HUD uses.
    static std::vector<Picture> all();
};

} // namespace ns
