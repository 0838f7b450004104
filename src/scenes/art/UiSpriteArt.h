// The UI's pictures, drawn in code: panels and rounded buttons (9-sliced), circles, the throttle slider's
// track, fill and knob, the turn strip and its thumb, turn arrows, the icons of the horn, door, camera, light,
// brake and pause buttons, a speed limit sign and a speed dial with its needle. Shapes are signed distance fields
// sampled per texel, so edges are smooth at any size. White pictures are meant to be tinted by the image's colour; the
// buttons carry their own colours.
#pragma once

#include "platform/ui/UiPictures.h"

#include <vector>

namespace ns {

class Engine;

class UiSpriteArt {
public:
    using Picture = UiPictures::Picture;

    // Every picture of the UI, by the names the HUD and the screens use.
    static std::vector<Picture> all();
    // Hands them to the engine's UI pictures, painted when a renderer first draws.
    static void install(Engine& engine);
};

} // namespace ns
