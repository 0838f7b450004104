// The drawn track: for each piece one merged mesh in the piece's frame with the two rails (head and web),
// the sleepers and the ballast bed, and beside it the grass strip the ground collider lies under, falling
// away at its edges to the land around. Curves and vertical curves are followed in short steps.
#pragma once

#include "scenes/track/TrackGeometry.h"

#include <utility>
#include <vector>

namespace ns {

class Engine;
class GameObject;
class Mesh;

class TrackArt {
public:
    // Where another line crosses a piece: stretches (metres along the piece, from, to) the piece's left and
    // right rails leave out, and where it lays no sleepers of its own.
    struct Cuts {
        std::vector<std::pair<float, float>> rails[2]; // left (0), right (1)
        std::vector<std::pair<float, float>> sleepers;
    };

    // Dresses a piece object placed at the segment's start, facing its start heading.
    static void dressPiece(Engine& engine, GameObject& piece, const TrackGeometry::Segment& segment);
    // Dresses it again, with the cuts where other lines cross it.
    static void redressPiece(Engine& engine, GameObject& piece, const TrackGeometry::Segment& segment,
                             const Cuts& cuts);
    // The mesh dressPiece draws for a segment (in the frame of its start pose).
    static Mesh pieceMesh(const TrackGeometry::Segment& segment, bool snow = false, const Cuts& cuts = {});
    // The name of the art object under a piece.
    static constexpr const char* kArtName = "TrackArt";

    // Grass strip half width, and how far below the rail tops it lies (on the ground collider's top).
    static constexpr float kGrassHalfWidth = 40.f;
    static constexpr float kGrassDepth = 0.6f;
    // The ballast's top half width and depth below the rail tops.
    static constexpr float kBallastTop = 1.75f;
    static constexpr float kBallastFoot = 2.3f;
    static constexpr float kBallastDepth = 0.28f;
};

} // namespace ns
