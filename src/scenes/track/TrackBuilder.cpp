/*
 * Builds the scene objects of a track from its geometry: rails, sleepers, bed, junction triggers
 * and ground. Builder starts at sequence 0, and buildSequence and buildJunction call each other
 * until the branches end. Shapes are boxes swept along a segment by sweepBox and stored in the
 * local frame of the piece they belong to. The result lists are sized up front and filled by
 * segment or junction index, so the order in which branches are built does not matter.
 */
#include "scenes/track/TrackBuilder.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rail.h"
#include "scenes/art/TrackArt.h"
#include "train/TrainLayers.h"
#include "train/TurnManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {

namespace {

using Segment = TrackGeometry::Segment;

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;

    // Splits the quad along a-c. The corners must go round the edge in order, and that order
    // decides which way the face looks.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
};

// Maps world points into the local frame of an object placed at `origin` facing `headingDeg`.
struct LocalFrame {
    Vec3 origin;
    Quat inverse;
    // Moves first and turns second, the reverse of how the object's own transform is applied, so a
    // vertex ends up at its world point again.
    Vec3 operator()(const Vec3& world) const { return inverse * (world - origin); }
};

// Stations along a segment: both ends, and on curves close enough that chords stay within millimetres.
std::vector<float> stations(const Segment& seg, float maxStep) {
    // A straight needs only its two ends. A curve of 157 m with a step of 2 gets 79 steps, so 80
    // stations just under 2 m apart. The minimum of 1 keeps the division below valid.
    int n = seg.kind == TrackPieceKind::Straight ? 1 : std::max(1, int(std::ceil(seg.length / maxStep)));
    std::vector<float> s;
    for (int k = 0; k <= n; ++k)
        s.push_back(seg.length * float(k) / float(n));
    return s;
}

// Point at lateral x (right of travel) and height y above the centre line at distance s.
Vec3 across(const Segment& seg, float s, float x, float y) {
    TrackPose p = seg.poseAt(s);
    // Height is added along the world's up, so the profile stays upright on a climb instead of
    // leaning with the slope.
    return p.position + p.right() * x + Vec3::up() * y;
}

// A box profile [x0, x1] x [y0, y1] swept along the segment between two distances.
void sweepBox(Mesh& m, const Segment& seg, const LocalFrame& frame, const std::vector<float>& at, float x0, float x1,
              float y0, float y1) {
    // Starting from the vertices already present lets several boxes share one mesh, as both rails
    // and all sleepers of a piece do.
    const auto base = std::uint32_t(m.vertices.size());
    for (float s : at) {
        m.vertices.push_back(frame(across(seg, s, x0, y0)));
        m.vertices.push_back(frame(across(seg, s, x1, y0)));
        m.vertices.push_back(frame(across(seg, s, x1, y1)));
        m.vertices.push_back(frame(across(seg, s, x0, y1)));
    }
    for (std::size_t k = 0; k + 1 < at.size(); ++k) {
        // Each station owns 4 vertices, so vertex a + side and the same corner at the next station
        // are 4 apart. Two stations give 8 vertices, 4 side faces and 2 end caps. Callers must
        // keep x0 below x1 and y0 below y1, or the faces turn inside out.
        auto a = base + std::uint32_t(4 * k), b = a + 4;
        for (std::uint32_t side = 0; side < 4; ++side) {
            std::uint32_t n = (side + 1) % 4;
            m.quad(a + side, b + side, b + n, a + n);
        }
    }
    // This needs at least one station: with an empty list the subtraction would wrap round.
    auto last = base + std::uint32_t(4 * (at.size() - 1));
    // The two caps run in opposite order because they face opposite ways.
    m.quad(base, base + 3, base + 2, base + 1);
    m.quad(last, last + 1, last + 2, last + 3);
}

GameObject& meshObject(Engine& engine, GameObject& parent, const char* name, Mesh&& mesh, int layer) {
    GameObject& o = engine.createObject(name, &parent);
    o.setLayer(layer);
    // Takes over the mesh's arrays, so the caller's mesh is spent afterwards. The new object gets
    // no placement of its own, as the vertices are already in the parent's frame.
    o.addComponent<MeshCollider>().setMesh(std::move(mesh.vertices), std::move(mesh.indices));
    return o;
}

void place(GameObject& o, const TrackPose& pose) {
    o.transform().setPosition(pose.position);
    o.transform().setRotation(Quat::euler(0.f, pose.headingDeg, 0.f));
}

// Must use the same position and heading as place; if the two differ, the meshes shift away from
// the rail points. Only the heading turns the frame, so a slope is carried by the vertices.
LocalFrame frameOf(const TrackPose& pose) {
    return {pose.position, Quat::euler(0.f, pose.headingDeg, 0.f).inverse()};
}

class Builder {
public:
    Builder(Engine& engine, const TrackGeometry& track, const TrackBuilder::Options& options)
        : engine_(engine), track_(track), opt_(options) {
        // Filled with null first, so entries can be set by index in whatever order the recursion
        // reaches them.
        result_.pieces.resize(track.segments().size(), nullptr);
        result_.rails.resize(track.segments().size(), nullptr);
        result_.ground.resize(track.segments().size(), nullptr);
        result_.junctions.resize(track.junctions().size(), nullptr);
    }

    TrackBuilder::Result run(const std::string& name, GameObject* parent) {
        GameObject& root = engine_.createObject(name, parent);
        result_.root = &root;
        buildSequence(0, root);
        GameObject& ground = engine_.createObject("Ground", &root);
        // Ground is built for every segment under one object outside the junction nodes, so
        // changes to a LeftTrack or RightTrack node do not reach it.
        for (std::size_t i = 0; i < track_.segments().size(); ++i)
            buildGround(int(i), ground);
        return result_;
    }

private:
    void buildSequence(int seqIndex, GameObject& parent) {
        const auto& seq = track_.sequences()[std::size_t(seqIndex)];
        for (int s : seq.segments)
            buildPiece(s, parent);
        // The junction comes after the segments, and its two branches are sequences of their own.
        // A negative index means the line simply ends here.
        if (seq.junction >= 0) buildJunction(seq.junction, parent);
    }

    void buildPiece(int index, GameObject& parent) {
        const Segment& seg = track_.segments()[std::size_t(index)];
        GameObject& piece = engine_.createObject(seg.name, &parent);
        place(piece, seg.start);
        const LocalFrame frame = frameOf(seg.start);

        Rail& rail = piece.addComponent<Rail>();
        rail.setPoints(track_.centreLine(index, opt_.railSpacing));
        // Converts the marked speed by the speed factor: 40 with a factor of 4 becomes 10. An
        // unmarked segment keeps 0.
        rail.derailSpeed = seg.safeSpeed > 0.f ? seg.safeSpeed / opt_.speedFactor : 0.f;
        result_.rails[std::size_t(index)] = &rail;

        const std::vector<float> at = stations(seg, 2.f);
        Mesh rails;
        for (float side : {-1.f, 1.f}) {
            // The rails are centred half a gauge to either side of the line, with their tops at
            // height 0. Sleepers and bed follow below, each starting at the depth where the one
            // above ends.
            float c = side * TrackBuilder::kGauge * 0.5f;
            sweepBox(rails, seg, frame, at, c - TrackBuilder::kRailWidth * 0.5f, c + TrackBuilder::kRailWidth * 0.5f,
                     -TrackBuilder::kRailDepth, 0.f);
        }
        meshObject(engine_, piece, "Rails", std::move(rails), TrainLayers::kDefault);

        if (opt_.sleepers) {
            Mesh sleepers;
            // The count is rounded down and the pitch stretched to fit, so the spacing stays even
            // up to the ends. If the nominal pitch were 0.6 m, 10 m of track would get 16 sleepers
            // 0.625 m apart.
            int n = std::max(1, int(seg.length / TrackBuilder::kSleeperPitch));
            float pitch = seg.length / float(n);
            for (int k = 0; k < n; ++k) {
                // Sleepers sit in the middle of their share, half a pitch from each end, so the
                // spacing carries on evenly from one piece to the next.
                float mid = pitch * (float(k) + 0.5f);
                sweepBox(sleepers, seg, frame, {mid - 0.12f, mid + 0.12f}, -TrackBuilder::kSleeperHalfLength,
                         TrackBuilder::kSleeperHalfLength, -TrackBuilder::kSleeperDepth, -TrackBuilder::kRailDepth);
            }
            meshObject(engine_, piece, "Sleepers", std::move(sleepers), TrainLayers::kDefault);
        }

        Mesh bed;
        sweepBox(bed, seg, frame, at, -TrackBuilder::kBedHalfWidth, TrackBuilder::kBedHalfWidth,
                 -TrackBuilder::kBedDepth, -TrackBuilder::kSleeperDepth);
        meshObject(engine_, piece, "Bed", std::move(bed), TrainLayers::kDefault);
        result_.pieces[std::size_t(index)] = &piece;
        TrackArt::dressPiece(engine_, piece, seg);
    }

    void buildJunction(int index, GameObject& parent) {
        const TrackGeometry::Junction& j = track_.junctions()[std::size_t(index)];
        GameObject& node = engine_.createObject(j.name, &parent);
        place(node, j.fork);
        // The trigger lies on the line before the fork, so the engine is inside while a request can
        // still change the branch ahead of its wheels.
        auto& box = node.addComponent<BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({6.f, 6.f, opt_.junctionTriggerLength});
        // The centre lies half a length back, so a trigger of 20 m reaches from 20 m before the
        // fork up to the fork itself.
        box.setCenter({0.f, 2.f, -opt_.junctionTriggerLength * 0.5f});

        GameObject& left = engine_.createObject("LeftTrack", &node);
        GameObject& right = engine_.createObject("RightTrack", &node);
        auto& manager = node.addComponent<TurnManager>();
        manager.LeftTrack = &left.transform();
        manager.RightTrack = &right.transform();
        manager.DefaultLeft = j.defaultLeft;
        result_.junctions[std::size_t(index)] = &manager;
        // The branches hang below the nodes that the TurnManager was given, so each node holds
        // everything built for its side, including later junctions.
        buildSequence(j.leftSequence, left);
        buildSequence(j.rightSequence, right);
    }

    void buildGround(int index, GameObject& parent) {
        const Segment& seg = track_.segments()[std::size_t(index)];
        GameObject& g = engine_.createObject("Ground " + seg.name, &parent);
        g.setTag("Ground");
        g.setLayer(TrainLayers::kTrain);
        place(g, seg.start);
        // On the inside of a curve, a strip wider than the radius would fold over the centre. With
        // a radius of 150 m and a half width of 200 m, the inner edge stops at 120 m.
        float inner = seg.kind == TrackPieceKind::Curve ? std::min(opt_.groundHalfWidth, 0.8f * seg.radius)
                                                        : opt_.groundHalfWidth;
        // The centre of a right curve lies at positive x, so its right edge is the shortened one;
        // for a left curve it is the left edge.
        float x0 = seg.kind == TrackPieceKind::Curve && !seg.left ? -opt_.groundHalfWidth : -inner;
        float x1 = seg.kind == TrackPieceKind::Curve && !seg.left ? inner : opt_.groundHalfWidth;
        if (seg.kind == TrackPieceKind::Straight) x0 = -opt_.groundHalfWidth, x1 = opt_.groundHalfWidth;
        Mesh m;
        // The slab is 2 m thick with its top at the ground depth. Its stations are up to 4 m
        // apart, coarser than the 2 m used for rails.
        sweepBox(m, seg, frameOf(seg.start), stations(seg, 4.f), x0, x1, -opt_.groundDepth - 2.f, -opt_.groundDepth);
        g.addComponent<MeshCollider>().setMesh(std::move(m.vertices), std::move(m.indices));
        result_.ground[std::size_t(index)] = &g;
    }

    Engine& engine_;
    const TrackGeometry& track_;
    TrackBuilder::Options opt_;
    TrackBuilder::Result result_;
};

} // namespace

TrackBuilder::Result TrackBuilder::build(Engine& engine, const TrackGeometry& track, const Options& options,
                                         const std::string& name, GameObject* parent) {
    // Written as a negated comparison so that NaN is refused too. The factor is a divisor in
    // buildPiece, so zero must not get through.
    if (!(options.speedFactor > 0.f)) throw std::invalid_argument("TrackBuilder: speed factor must be positive");
    if (!(options.railSpacing > 0.f && options.railSpacing <= 1.f))
        throw std::invalid_argument("TrackBuilder: rail spacing must be in (0, 1] m");
    Builder b(engine, track, options);
    return b.run(name, parent);
}

} // namespace ns
