/*
 * Composes fixed track layouts from TrackPiece values. The trunk is shared by mainLine, which adds
 * a junction at its end, and by forkDistance, which adds up its lengths, so a change to the trunk
 * moves both together.
 */
#include "scenes/track/TestRoute.h"

namespace ns {

namespace {

// The pieces add up to about 3162 m. The 2 % climb and descent are both 300 m long, so the 6 m
// gained are lost again before the fork.
std::vector<TrackPiece> trunk() {
    return {
        TrackPiece::straight(800.f),           // room to reach top speed, hold it and stop on the level
        TrackPiece::curve(600.f, 20.f, false), // wide right
        TrackPiece::straight(300.f, 0.02f),    // 2 % climb
        TrackPiece::straight(150.f),           TrackPiece::curve(150.f, 60.f, true),  // tight left
        TrackPiece::straight(150.f),           TrackPiece::curve(300.f, 45.f, false), // right
        TrackPiece::curve(400.f, 30.f, true),                                         // reverse curve, left
        TrackPiece::straight(150.f),           TrackPiece::straight(300.f, -0.02f),   // 2 % descent
        TrackPiece::straight(500.f),
    };
}

} // namespace

std::vector<TrackPiece> TestRoute::mainLine() {
    std::vector<TrackPiece> line = trunk();
    // The left branch bends 12 degrees left and then 30 right over about 665 m; the right one
    // bends 40 degrees right over about 640 m.
    line.push_back(TrackPiece::junction(
        {TrackPiece::curve(400.f, 12.f, true), TrackPiece::straight(150.f), TrackPiece::curve(250.f, 30.f, false),
         TrackPiece::straight(300.f)},
        {TrackPiece::straight(200.f), TrackPiece::curve(200.f, 40.f, false), TrackPiece::straight(300.f)},
        /*defaultLeft=*/false));
    return line;
}

float TestRoute::forkDistance() {
    float d = 0.f;
    for (const TrackPiece& p : trunk())
        d += p.horizontalLength();
    return d;
}

// The curve turns 90 degrees left, so a radius of 100 m gives about 157 m of curve after the 600 m
// run-up.
std::vector<TrackPiece> TestRoute::sharpCurve(float radius, float safeSpeed) {
    return {TrackPiece::straight(600.f), TrackPiece::curve(radius, 90.f, true).limitedTo(safeSpeed),
            TrackPiece::straight(200.f)};
}

} // namespace ns
