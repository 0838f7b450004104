// One piece of a track description: a straight, a curve, or a junction whose two branches are sequences of
// their own. Lengths are horizontal metres; a gradient is the rise per metre of horizontal run (0.02 = 2 %).
// A piece may carry the pose it is meant to start at (a description that gives explicit poses); the layout
// then checks that it meets the end of the previous piece.
#pragma once

#include "scenes/track/TrackPose.h"

#include <optional>
#include <string>
#include <vector>

namespace ns {

enum class TrackPieceKind { Straight, Curve, Junction };

struct TrackPiece {
    TrackPieceKind kind = TrackPieceKind::Straight;
    float length = 0.f;   // straight
    float radius = 0.f;   // curve
    float angleDeg = 0.f; // curve, how far it turns
    bool left = false;    // curve turns left (junction: see defaultLeft)
    float gradient = 0.f;
    // Speed in speedometer units above which a train leaves the rails here; 0 = safe at any speed.
    float safeSpeed = 0.f;
    std::optional<TrackPose> startPose;
    // Junction only: the branches start at the fork, where the piece before the junction ends. A junction
    // is the last piece of its sequence: the line goes on inside the branches.
    std::vector<TrackPiece> leftBranch;
    std::vector<TrackPiece> rightBranch;
    bool defaultLeft = false;

    static TrackPiece straight(float length, float gradient = 0.f);
    static TrackPiece curve(float radius, float angleDeg, bool left, float gradient = 0.f);
    static TrackPiece junction(std::vector<TrackPiece> leftBranch, std::vector<TrackPiece> rightBranch,
                               bool defaultLeft = false);

    // Marks the piece unsafe above `units` (speedometer units).
    TrackPiece& limitedTo(float units) {
        safeSpeed = units;
        return *this;
    }
    TrackPiece& startingAt(const TrackPose& pose) {
        startPose = pose;
        return *this;
    }

    // Horizontal length of a straight or curve (0 for a junction).
    float horizontalLength() const;
};

} // namespace ns
