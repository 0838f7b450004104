#include "scenes/art/TrackArt.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RuntimeImages.h"
#include "platform/render/SoftLines.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/SleeperLod.h"
#include "scenes/track/TrackBuilder.h"

#include <algorithm>
#include <cmath>

namespace ns {

namespace {

using P = ArtPalette;
using Segment = TrackGeometry::Segment;

// Distances along a segment at which the drawn track bends: the ends, and every few metres where it curves
// in plan or in height.
std::vector<float> steps(const Segment& seg) {
    const bool bends = seg.kind == TrackPieceKind::Curve || seg.transition > 0.f;
    const float pitch = seg.kind == TrackPieceKind::Curve ? std::clamp(seg.radius * 0.02f, 2.f, 8.f) : 5.f;
    const int n = bends ? std::max(1, int(std::ceil(seg.length / pitch))) : 1;
    std::vector<float> s;
    for (int k = 0; k <= n; ++k)
        s.push_back(seg.length * float(k) / float(n));
    return s;
}

// The steps of [0, length] split into the runs between the cuts (each run with its own end points).
std::vector<std::vector<float>> runs(const std::vector<float>& at, float length,
                                     std::vector<std::pair<float, float>> cuts) {
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::vector<float>> out;
    float from = 0.f;
    auto add = [&](float a, float b) {
        if (b - a < 0.01f) return;
        std::vector<float> run{a};
        for (float s : at)
            if (s > a + 1e-3f && s < b - 1e-3f) run.push_back(s);
        run.push_back(b);
        out.push_back(std::move(run));
    };
    for (const auto& [a, b] : cuts) {
        if (b <= from || a >= length) continue;
        add(from, std::max(from, a));
        from = std::max(from, b);
    }
    add(from, length);
    return out;
}

class Sweep {
public:
    Sweep(const Segment& seg, MeshBuilder& b) : seg_(seg), b_(b) {
        inverse_ = Quat::euler(0.f, seg.start.headingDeg, 0.f).inverse();
    }
    // Point `x` right of and `y` above the centre line at s, in the piece's frame.
    Vec3 at(float s, float x, float y) const {
        const TrackPose p = seg_.poseAt(s);
        return inverse_ * (p.position + p.right() * x + Vec3::up() * y - seg_.start.position);
    }
    // A strip between two lateral profiles points (x0, y0) -> (x1, y1) over every step, facing up/outward
    // when x0 < x1 (seen from above).
    void strip(const std::vector<float>& at, float x0, float y0, float x1, float y1, const Color& c) {
        for (std::size_t k = 0; k + 1 < at.size(); ++k) {
            const float a = at[k], e = at[k + 1];
            face(this->at(a, x0, y0), this->at(e, x0, y0), this->at(e, x1, y1), this->at(a, x1, y1), c);
        }
    }
    void face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& col) {
        const Vec3 q[4] = {a, b, c, d};
        b_.polygon(q, 4, col);
    }

private:
    const Segment& seg_;
    MeshBuilder& b_;
    Quat inverse_;
};

} // namespace

Mesh TrackArt::pieceMesh(const Segment& seg, bool snow, const Cuts& cuts) {
    MeshBuilder b(seg.name);
    Sweep sw(seg, b);
    const std::vector<float> at = steps(seg);
    const float g = TrackBuilder::kGauge * 0.5f, rw = TrackBuilder::kRailWidth * 0.5f, rd = TrackBuilder::kRailDepth;
    // Grass on both sides of the bed (the ground collider's top), then the bed's slopes and top.
    float inner = kGrassHalfWidth;
    if (seg.kind == TrackPieceKind::Curve) inner = std::min(kGrassHalfWidth, 0.8f * seg.radius);
    const float left = seg.kind == TrackPieceKind::Curve && seg.left ? inner : kGrassHalfWidth;
    const float right = seg.kind == TrackPieceKind::Curve && !seg.left ? inner : kGrassHalfWidth;
    const Color grass = snow ? P::snowGround : P::grass;
    sw.strip(at, -left, -kGrassDepth, -kBallastFoot, -kGrassDepth, grass);
    sw.strip(at, kBallastFoot, -kGrassDepth, right, -kGrassDepth, grass);
    sw.strip(at, -kBallastFoot, -kGrassDepth, -kBallastTop, -kBallastDepth, P::ballastSide);
    sw.strip(at, kBallastTop, -kBallastDepth, kBallastFoot, -kGrassDepth, P::ballastSide);
    // The bed's top (with the sleepers' texture) and the sleepers are bedMesh's and sleeperMesh's.
    // Rails: bright head, rusty sides; each in the runs its cuts leave, with an end face at each cut.
    for (int side = 0; side < 2; ++side) {
        const float c = side == 0 ? -g : g;
        for (const std::vector<float>& run : runs(at, seg.length, cuts.rails[side])) {
            sw.strip(run, c - rw, 0.f, c + rw, 0.f, P::rail);
            sw.strip(run, c + rw, 0.f, c + rw, -rd, P::railSide);
            sw.strip(run, c - rw, -rd, c - rw, 0.f, P::railSide);
            if (run.front() > 0.f)
                sw.face(sw.at(run.front(), c - rw, -rd), sw.at(run.front(), c - rw, 0.f),
                        sw.at(run.front(), c + rw, 0.f), sw.at(run.front(), c + rw, -rd), P::railSide);
            if (run.back() < seg.length)
                sw.face(sw.at(run.back(), c + rw, -rd), sw.at(run.back(), c + rw, 0.f), sw.at(run.back(), c - rw, 0.f),
                        sw.at(run.back(), c - rw, -rd), P::railSide);
        }
    }
    Mesh out = *b.build();
    return out;
}

Mesh TrackArt::lineMesh(const Segment& seg, bool snow, const Cuts& cuts) {
    Mesh m(seg.name + " lines");
    MeshBuilder unused;
    Sweep sw(seg, unused);
    const std::vector<float> at = steps(seg);
    std::vector<Vec3> points;
    auto line = [&](const std::vector<float>& run, float x, float y, float halfWidth, const Color& c) {
        points.clear();
        for (float s : run)
            points.push_back(sw.at(s, x, y));
        SoftLines::add(m, points, halfWidth, c);
    };
    const float g = TrackBuilder::kGauge * 0.5f;
    for (int side = 0; side < 2; ++side)
        for (const std::vector<float>& run : runs(at, seg.length, cuts.rails[side]))
            line(run, side == 0 ? -g : g, 0.f, TrackBuilder::kRailWidth * 0.5f, P::rail);
    // A line fades out only over what lies behind it, so each edge gets a band on its nearer surface, as
    // the camera sees it from above the line: on the bed's top along its edges, on the grass along the
    // slopes' feet.
    constexpr float kBand = 0.08f;
    const Color grass = snow ? P::snowGround : P::grass;
    for (float sign : {-1.f, 1.f}) {
        line(at, sign * (kBallastTop - kBand), -kBallastDepth, kBand, P::ballast);
        line(at, sign * (kBallastFoot + kBand), -kGrassDepth, kBand, grass);
    }
    return m;
}

Mesh TrackArt::bedMesh(const Segment& seg, const Cuts& cuts) {
    Mesh m(seg.name + " bed");
    MeshBuilder unused;
    Sweep sw(seg, unused);
    const int n = std::max(1, int(seg.length / TrackBuilder::kSleeperPitch));
    const float pitch = seg.length / float(n);
    // Across the top, u runs 0..1 from the left edge; along it, one texture height per sleeper, each sleeper
    // at the middle of its height. Where the piece lays no sleepers the texture's plain ballast corner shows.
    auto quadStrip = [&](const std::vector<float>& run, bool striped) {
        for (std::size_t k = 0; k + 1 < run.size(); ++k) {
            const float a = run[k], e = run[k + 1];
            const auto base = std::uint32_t(m.positions.size());
            const float corners[4][2] = {{a, -kBallastTop}, {e, -kBallastTop}, {e, kBallastTop}, {a, kBallastTop}};
            for (const auto& c : corners) {
                m.positions.push_back(sw.at(c[0], c[1], -kBallastDepth));
                m.normals.push_back(Vec3::up());
                m.colors.push_back(P::ballast);
                m.uvs.push_back(striped ? Vec2{c[1] > 0.f ? 1.f : 0.f, c[0] / pitch} : Vec2{0.f, 0.f});
            }
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    };
    const std::vector<float> at = steps(seg);
    for (const std::vector<float>& run : runs(at, seg.length, cuts.sleepers))
        quadStrip(run, true);
    for (const auto& [from, to] : cuts.sleepers) {
        const float a = std::clamp(from, 0.f, seg.length), e = std::clamp(to, 0.f, seg.length);
        if (e - a < 0.01f) continue;
        std::vector<float> run{a};
        for (float s : at)
            if (s > a + 1e-3f && s < e - 1e-3f) run.push_back(s);
        run.push_back(e);
        quadStrip(run, false);
    }
    return m;
}

Mesh TrackArt::sleeperMesh(const Segment& seg, float from, float to, const Cuts& cuts) {
    MeshBuilder b(seg.name + " sleepers");
    Sweep sw(seg, b);
    const float rd = TrackBuilder::kRailDepth;
    auto inside = [](float s, const std::vector<std::pair<float, float>>& spans) {
        for (const auto& [a, e] : spans)
            if (s >= a && s <= e) return true;
        return false;
    };
    // Top and the face toward the start of the piece (what a driver sees coming).
    const int n = std::max(1, int(seg.length / TrackBuilder::kSleeperPitch));
    const float pitch = seg.length / float(n), hl = TrackBuilder::kSleeperHalfLength, top = -rd,
                bottom = -kBallastDepth;
    for (int k = 0; k < n; ++k) {
        const float mid = pitch * (float(k) + 0.5f);
        if (mid < from || mid >= to) continue;
        const float s0 = mid - 0.12f, s1 = s0 + 0.24f;
        if (inside(s0, cuts.sleepers) || inside(s1, cuts.sleepers)) continue;
        sw.face(sw.at(s0, -hl, top), sw.at(s1, -hl, top), sw.at(s1, hl, top), sw.at(s0, hl, top), P::sleeper);
        sw.face(sw.at(s0, -hl, bottom), sw.at(s0, -hl, top), sw.at(s0, hl, top), sw.at(s0, hl, bottom),
                P::shade(P::sleeper, 0.8f));
    }
    return *b.build();
}

namespace {

// The bed's texture: plain ballast (white: the bed's colour shows) with one sleeper across the middle of
// its height, as wide as the sleepers are long; its smaller copies blend the two as the track recedes.
void addSleeperTexture(Engine& engine) {
    auto* images = engine.system<RuntimeImages>();
    if (!images || images->has(TrackArt::kSleeperTexture)) return;
    constexpr int kSize = 32;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
    const float across = TrackBuilder::kSleeperHalfLength / TrackArt::kBallastTop;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / float(kSize) * 2.f - 1.f, v = (float(y) + 0.5f) / float(kSize);
            if (std::fabs(u) > across || std::fabs(v - 0.5f) > 0.12f / TrackBuilder::kSleeperPitch) continue;
            const float ratio[3] = {P::sleeper.r / P::ballast.r, P::sleeper.g / P::ballast.g,
                                    P::sleeper.b / P::ballast.b};
            for (int c = 0; c < 3; ++c)
                rgba[std::size_t((y * kSize + x) * 4 + c)] = std::uint8_t(std::min(1.f, ratio[c]) * 255.f + 0.5f);
        }
    images->add(TrackArt::kSleeperTexture, kSize, kSize, std::move(rgba), true);
}

} // namespace

void TrackArt::dressPiece(Engine& engine, GameObject& piece, const Segment& segment) {
    ArtKit& kit = ArtKit::of(engine);
    auto mesh = std::make_shared<Mesh>(pieceMesh(segment, kit.snowCover));
    ArtKit::attach(engine, piece, kArtName, mesh, kit.material("Art/Track"));
    addSleeperTexture(engine);
    GameObject& lines = ArtKit::attach(
        engine, piece, kLinesName, std::make_shared<Mesh>(lineMesh(segment, kit.snowCover)), kit.material("Art/Track"));
    auto* lineRenderer = lines.getComponent<MeshRenderer>();
    lineRenderer->softLines = true;
    lineRenderer->castShadows = false;
    MaterialRef bed = kit.material("Art/TrackBed");
    bed->mainTexture = kSleeperTexture;
    // The bed and the sleepers lie flat on the ground: they take shadows but cast none worth a draw.
    GameObject& top = ArtKit::attach(engine, piece, kBedName, std::make_shared<Mesh>(bedMesh(segment)), bed);
    top.getComponent<MeshRenderer>()->castShadows = false;
    auto& lod = piece.addComponent<SleeperLod>();
    for (float from = 0.f; from < segment.length; from += kSleeperChunk) {
        GameObject& chunk = ArtKit::attach(engine, piece, kSleepersName,
                                           std::make_shared<Mesh>(sleeperMesh(segment, from, from + kSleeperChunk)),
                                           kit.material("Art/Track"));
        chunk.getComponent<MeshRenderer>()->castShadows = false;
        const float mid = std::min(segment.length, from + kSleeperChunk * 0.5f);
        lod.chunks.push_back({&chunk, segment.pointAt(mid), kSleeperChunk * 0.5f + 4.f});
    }
}

void TrackArt::redressPiece(Engine& engine, GameObject& piece, const Segment& segment, const Cuts& cuts) {
    Transform* art = piece.transform().find(kArtName);
    if (!art) return dressPiece(engine, piece, segment);
    if (auto* r = art->gameObject().getComponent<MeshRenderer>())
        r->mesh = std::make_shared<Mesh>(pieceMesh(segment, ArtKit::of(engine).snowCover, cuts));
    float from = 0.f;
    for (Transform* child : piece.transform().children()) {
        auto* r = child->gameObject().getComponent<MeshRenderer>();
        if (!r) continue;
        if (child->gameObject().name() == kBedName) {
            r->mesh = std::make_shared<Mesh>(bedMesh(segment, cuts));
        } else if (child->gameObject().name() == kLinesName) {
            r->mesh = std::make_shared<Mesh>(lineMesh(segment, ArtKit::of(engine).snowCover, cuts));
        } else if (child->gameObject().name() == kSleepersName) {
            r->mesh = std::make_shared<Mesh>(sleeperMesh(segment, from, from + kSleeperChunk, cuts));
            from += kSleeperChunk;
        }
    }
}

} // namespace ns
