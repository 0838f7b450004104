// The driver's cues on a level's HUD (DriverCues): the approach captions of the stations, the next station with
// its distance (top centre, under the camera, light and pause buttons), the next lower limit with its distance
// (beside the limit sign), the missed-stop message, the hint beside the door button, and the save panel's
// "Give up" button (SaveOffer). The level builder calls it after LevelHudBuilder::build.
#pragma once

#include "scenes/hud/LevelHudBuilder.h"

#include <string>

namespace ns {

class DriverCues;
class GameObject;

class DriverCuesBuilder {
public:
    // A station's approach caption ("Next stop: NAME"), centred over the view, invisible until the approach
    // trigger shows it.
    static GameObject& caption(Engine& engine, const LevelHudBuilder::Result& hud, const std::string& name,
                               const std::string& text);
    // The cue texts and the offer, on the controller's object; the caller fills its stops, limits and locate.
    static DriverCues& build(Engine& engine, TrainController& controller, const LevelHudBuilder::Result& hud);
};

} // namespace ns
