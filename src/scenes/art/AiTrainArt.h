// The AI trains' vehicles: a locomotive with a cab front (windscreen, lamps, a yellow warning panel) and
// coaches with windows, doors and gangways, each on two bogies of two wheel sets seated on the rails, with
// couplings and bellows reaching to the vehicle beside it. In the vehicle body's frame (+Z forward, the
// origin at the wheel centres `wheelRadius` above the rail tops, the body's box from `clearance` up).
#pragma once

#include "platform/core/Vec3.h"
#include "platform/render/Mesh.h"

namespace ns {

class Engine;
class GameObject;

class AiTrainArt {
public:
    struct Shape {
        Vec3 bodySize;
        float clearance;   // underside of the body above the origin
        float wheelRadius; // the origin's height above the rail tops
        float wheelInset;  // bogie centres this far in from the ends
        float gap;         // to the next vehicle
    };
    // Dresses a vehicle body: the locomotive (the train's front) or a coach; `last` leaves off the rear
    // gangway. The windows are their own child, so they light up at dusk.
    static void dress(Engine& engine, GameObject& body, const Shape& shape, bool locomotive, bool last);
};

} // namespace ns
