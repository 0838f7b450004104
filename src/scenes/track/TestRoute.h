// Routes for drive checks and the drive benchmark: a long line with straights, curves of 150 m to 600 m
// radius both ways, a 2 % climb and descent and a junction whose branches both run on; and a short line
// that ends in a sharp curve marked unsafe below top speed.
#pragma once

#include "scenes/track/TrackPiece.h"

#include <vector>

namespace ns {

class TestRoute {
public:
    // About 3.2 km to the junction, each branch about 0.6 km beyond it; the default branch is the right one.
    static std::vector<TrackPiece> mainLine();
    // Distance from the start to the fork of mainLine().
    static float forkDistance();
    // A straight, then a curve of `radius` marked safe up to `safeSpeed` units.
    static std::vector<TrackPiece> sharpCurve(float radius, float safeSpeed);
};

} // namespace ns
