// The drawn track: for each piece a merged mesh in the piece's frame with the two rails (head and web) and
// the ballast bed, the bed's top textured with the sleepers, the sleepers as blocks near the camera (runs
// that SleeperLod switches), soft lines along the rail heads and the bed's edges, and beside it the grass
// strip the ground collider lies under, falling away at its edges to the land around. Curves and vertical
// curves are followed in short steps.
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
    // The meshes dressPiece draws for a segment (in the frame of its start pose): the rails, the bed's slopes
    // and the grass; the bed's top, textured with the sleepers; the sleepers as blocks, those whose middles
    // lie in [from, to).
    static Mesh pieceMesh(const TrackGeometry::Segment& segment, bool snow = false, const Cuts& cuts = {});
    static Mesh bedMesh(const TrackGeometry::Segment& segment, const Cuts& cuts = {});
    static Mesh sleeperMesh(const TrackGeometry::Segment& segment, float from, float to, const Cuts& cuts = {});
    // Soft lines along the two rail heads' tops (in the runs the cuts leave) and along the long edges of the
    // bed's top and the slopes' feet: where the renderer smooths no edges of its own they keep those edges
    // smooth and the rails whole far off.
    static Mesh lineMesh(const TrackGeometry::Segment& segment, bool snow = false, const Cuts& cuts = {});
    // The names of the art objects under a piece, and of the bed's texture.
    static constexpr const char* kArtName = "TrackArt";
    static constexpr const char* kBedName = "TrackBed";
    static constexpr const char* kSleepersName = "Sleepers";
    static constexpr const char* kLinesName = "TrackLines";
    static constexpr const char* kSleeperTexture = "track_sleepers";
    // The sleeper blocks come in runs of this length, each drawn only near the camera (SleeperLod).
    static constexpr float kSleeperChunk = 20.f;

    // Grass strip half width, and how far below the rail tops it lies (on the ground collider's top).
    static constexpr float kGrassHalfWidth = 40.f;
    static constexpr float kGrassDepth = 0.6f;
    // The ballast's top half width and depth below the rail tops.
    static constexpr float kBallastTop = 1.75f;
    static constexpr float kBallastFoot = 2.3f;
    static constexpr float kBallastDepth = 0.28f;
};

} // namespace ns
