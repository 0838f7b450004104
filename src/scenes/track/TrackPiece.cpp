/*
 * Builds track pieces by filling in the fields their kind uses and leaving the rest at their
 * defaults; values are not checked here but when TrackGeometry lays them out.
 */
#include "scenes/track/TrackPiece.h"

#include <utility>

namespace ns {

TrackPiece TrackPiece::straight(float length, float gradient) {
    TrackPiece p;
    p.kind = TrackPieceKind::Straight;
    p.length = length;
    p.gradient = gradient;
    return p;
}

TrackPiece TrackPiece::curve(float radius, float angleDeg, bool left, float gradient) {
    TrackPiece p;
    p.kind = TrackPieceKind::Curve;
    p.radius = radius;
    p.angleDeg = angleDeg;
    p.left = left;
    p.gradient = gradient;
    return p;
}

TrackPiece TrackPiece::junction(std::vector<TrackPiece> leftBranch, std::vector<TrackPiece> rightBranch,
                                bool defaultLeft) {
    TrackPiece p;
    p.kind = TrackPieceKind::Junction;
    p.leftBranch = std::move(leftBranch);
    p.rightBranch = std::move(rightBranch);
    p.defaultLeft = defaultLeft;
    return p;
}

float TrackPiece::horizontalLength() const {
    switch (kind) {
    case TrackPieceKind::Straight:
        return length;
    case TrackPieceKind::Curve:
        // Arc length is radius times the angle in radians: radius 100 and 90 degrees give about
        // 157.08 m.
        return radius * angleDeg * TrackPose::kDegToRad;
    // A junction has no length of its own; its branches hold the track.
    case TrackPieceKind::Junction:
        break;
    }
    return 0.f;
}

} // namespace ns
