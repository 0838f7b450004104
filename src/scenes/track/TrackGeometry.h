// The laid-out form of a track description: every straight and curve placed from the start pose, the
// junctions with their forks, and the sequences (main line and branches) they form. Pure maths, no scene
// objects: the builder turns it into rails and colliders, tests ask it where the centre line runs.
//
// A description that cannot be laid out throws std::invalid_argument naming the piece ("track piece 4,
// left branch piece 2: ...") and the reason.
#pragma once

#include "scenes/track/TrackPiece.h"
#include "scenes/track/TrackPose.h"

#include <string>
#include <vector>

namespace ns {

class TrackGeometry {
public:
    // A straight or curve placed on the ground.
    struct Segment {
        std::string label; // "track piece 4, left branch piece 2"
        std::string name;  // scene-object name, "Piece 4L2"
        TrackPieceKind kind = TrackPieceKind::Straight;
        TrackPose start;
        TrackPose end;
        float length = 0.f; // horizontal
        float gradient = 0.f;
        // The gradient it takes over from the piece before, and the length over which it eases from that
        // one into its own (a vertical curve, so a change of gradient never kinks the line).
        float entryGradient = 0.f;
        float transition = 0.f;
        float radius = 0.f;
        float angleDeg = 0.f;
        bool left = false;
        float safeSpeed = 0.f; // speedometer units, 0 = safe
        int sequence = 0;      // the sequence it belongs to
        // Every point of the centre line lies within `reach` of `middle`, horizontally (half the length, a
        // little more): a segment farther from a point than one already found can be passed over.
        Vec3 middle;
        float reach = 0.f;

        // Centre line at a horizontal distance s in [0, length] (clamped).
        Vec3 pointAt(float s) const;
        // Unit 3D tangent (gradient included) at s.
        Vec3 tangentAt(float s) const;
        // Horizontal heading at s.
        TrackPose poseAt(float s) const;
        // Height above the start and slope at s.
        float heightAt(float s) const;
        float slopeAt(float s) const;
        // Nearest point of the centre line to p, judged horizontally; returns s.
        float closestDistance(const Vec3& p) const;
    };

    struct Junction {
        std::string label;
        std::string name; // "Junction 5"
        TrackPose fork;
        bool defaultLeft = false;
        int sequence = 0; // the sequence it ends
        int leftSequence = -1;
        int rightSequence = -1;
    };

    // Pieces in order; a sequence ends at a junction (terminal, -1 when it just ends).
    struct Sequence {
        std::vector<int> segments;
        int junction = -1;
        int parentJunction = -1; // -1 for the main line
        bool leftBranch = false;
    };

    // Where the route is at a distance along it.
    struct Sample {
        Vec3 point;
        Vec3 tangent;
        TrackPose pose;
        int segment = -1;
        float distance = 0.f; // horizontal, along the route
    };

    // Lateral and vertical distance of a point from the centre line of a route.
    struct Offset {
        float lateral = 0.f;  // horizontal, signed: positive to the right of the direction of travel
        float vertical = 0.f; // above the centre line
        float distance = 0.f; // along the route, of the nearest centre-line point
        int segment = -1;
    };

    TrackGeometry(const TrackPose& start, const std::vector<TrackPiece>& pieces);

    const std::vector<Segment>& segments() const { return segments_; }
    const std::vector<Junction>& junctions() const { return junctions_; }
    const std::vector<Sequence>& sequences() const { return sequences_; }

    // The segments a train runs over from the start: at each junction the branch of `leftChoices[j]`
    // (indexed by junction; missing entries take the junction's default).
    std::vector<int> route(const std::vector<bool>& leftChoices = {}) const;
    std::vector<int> defaultRoute() const { return route({}); }
    float length(const std::vector<int>& route) const;
    Sample at(const std::vector<int>& route, float distance) const;
    Offset offset(const std::vector<int>& route, const Vec3& p) const;

    // Longest vertical curve between two gradients, metres.
    static constexpr float kMaxTransition = 40.f;

    // Centre-line points of a segment, spacing at most maxSpacing (along the line), both ends included.
    std::vector<Vec3> centreLine(int segment, float maxSpacing) const;

private:
    int layOut(const TrackPose& start, const std::vector<TrackPiece>& pieces, const std::string& prefix,
               const std::string& namePrefix, int parentJunction, bool leftBranch, float gradient);

    std::vector<Segment> segments_;
    std::vector<Junction> junctions_;
    std::vector<Sequence> sequences_;
};

} // namespace ns
