// The six locomotives' bodies, each its own shape and paint: a yellow cab-forward shunter with a low hood,
// a green and cream railcar with a rounded roof, a red boxy regional unit, a blue express with a yellow
// nose and roof fans, a white intercity with a raked cab and a pantograph, a dark high-speed unit with a
// pointed nose. All in the body's frame (+Z forward, the box of the collider standing on `floor`), inside
// that box and no lower than the rails; every cab is open ahead of the driver's seat so the driver's view
// looks out through its windscreen, with a desk and the window frame in sight.
#pragma once

#include "scenes/trains/LocomotiveModel.h"

namespace ns {

class MeshBuilder;

class LocomotiveArt {
public:
    // Adds the body of `model` to `b`. `floor` is the underside of the body above the wheel centres.
    static void build(MeshBuilder& b, const LocomotiveModel& model, float floor);
    // The top of the desk below the windscreen, above the body's origin: the cab levers stand on it.
    static float deskTop(const LocomotiveModel& model, float floor);
};

} // namespace ns
