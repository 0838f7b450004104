#include "scenes/art/DiamondArt.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/TrackArt.h"
#include "scenes/track/TrackBuilder.h"

#include <cmath>
#include <map>
#include <string>

namespace ns {

namespace {

using P = ArtPalette;

float flatDot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.z * b.z;
}

// A crossing piece where a rail along `u` (right `ru`) meets one whose right is `rv`: the rhombus both rail
// heads cover, level with them, with its sides down to the rails' foot.
void crossingPiece(MeshBuilder& b, const Vec3& at, const Vec3& u, const Vec3& ru, const Vec3& rv) {
    const float rw = TrackBuilder::kRailWidth * 0.5f, rd = TrackBuilder::kRailDepth;
    Vec3 top[4];
    const float signs[4][2] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    for (int k = 0; k < 4; ++k) {
        const float a = signs[k][0] * rw, c = signs[k][1] * rw;
        // Across the first rail by a, across the second by c.
        const float along = (c - a * flatDot(ru, rv)) / flatDot(u, rv);
        top[k] = at + ru * a + u * along;
    }
    const Vec3 n = Vec3::cross(top[1] - top[0], top[2] - top[0]);
    if (n.y < 0.f) std::swap(top[1], top[3]);
    b.triangle(top[0], top[1], top[2], P::rail);
    b.triangle(top[0], top[2], top[3], P::rail);
    const Vec3 down{0.f, -rd, 0.f};
    for (int k = 0; k < 4; ++k) {
        const Vec3 &p = top[k], &q = top[(k + 1) % 4];
        b.triangle(p, p + down, q + down, P::railSide);
        b.triangle(p, q + down, q, P::railSide);
    }
}

} // namespace

void DiamondArt::lay(Engine& engine, const LevelData& level, const LevelBuilder::Result& built, GameObject& parent) {
    const TrackGeometry& g = *level.geometry;
    const float half = TrackBuilder::kGauge * 0.5f, rw = TrackBuilder::kRailWidth * 0.5f;
    std::map<int, TrackArt::Cuts> playerCuts;
    MeshBuilder pieces("Diamonds");
    bool any = false;
    for (std::size_t i = 0; i < level.signals.size() && i < built.signals.interlocks.size(); ++i) {
        const LevelData::Signal& sig = level.signals[i];
        GameObject* interlock = built.signals.interlocks[i].root;
        for (int second = 0; second < 2; ++second) {
            if (second && !sig.hasSecond) continue;
            const LevelData::AiTrain& t = second ? sig.second : sig.train;
            if (!t.crosses() || !interlock) continue;
            Transform* line =
                interlock->transform().find("AITrain " + std::to_string(i + 1) + (second ? "b" : "") + " Line");
            if (!line) continue;
            const Vec3 v = t.lineStart.forward(), rv = t.lineStart.right();
            const Vec3 x = t.lineStart.position + v * t.crossingAt;
            const auto route = g.route(sig.at.choices);
            const TrackGeometry::Sample here = g.at(route, g.offset(route, x).distance);
            const Vec3 u = here.pose.forward(), ru = here.pose.right();
            const float sinU = std::fabs(flatDot(u, rv)), sinV = std::fabs(flatDot(v, ru));
            if (sinU < 0.2f || sinV < 0.2f) continue;
            TrackArt::Cuts aiCuts;
            for (int pj = 0; pj < 2; ++pj)
                for (int ai = 0; ai < 2; ++ai) {
                    const float xp = pj ? half : -half, xa = ai ? half : -half;
                    // Along the AI line from x to where its rail xa meets the player's rail xp.
                    const float along = (xp - flatDot(x - here.point, ru) - xa * flatDot(rv, ru)) / flatDot(v, ru);
                    Vec3 meet = x + v * along + rv * xa;
                    meet.y = here.point.y;
                    const float s = t.crossingAt + along, gapV = (rw + kFlangeway) / sinV;
                    aiCuts.rails[ai].push_back({s - gapV, s + gapV});
                    const auto at = g.offset(route, meet);
                    if (at.segment < 0) continue;
                    const TrackGeometry::Segment& seg = g.segments()[std::size_t(at.segment)];
                    const float sp = seg.closestDistance(meet), gapU = (rw + kFlangeway) / sinU;
                    playerCuts[at.segment].rails[pj].push_back({sp - gapU, sp + gapU});
                    crossingPiece(pieces, meet, u, ru, rv);
                    any = true;
                }
            // No AI sleepers over the player's: they carry both lines' rails.
            const float clear = (TrackBuilder::kSleeperHalfLength * (1.f + std::fabs(flatDot(rv, ru))) + 0.4f) / sinV;
            aiCuts.sleepers.push_back({t.crossingAt - clear, t.crossingAt + clear});
            const TrackGeometry own(t.lineStart, {TrackPiece::straight(t.lineLength)});
            for (Transform* piece : line->children())
                if (piece->find(TrackArt::kArtName))
                    TrackArt::redressPiece(engine, piece->gameObject(), own.segments().front(), aiCuts);
        }
    }
    for (const auto& [segment, cuts] : playerCuts)
        if (std::size_t(segment) < built.track.pieces.size() && built.track.pieces[std::size_t(segment)])
            TrackArt::redressPiece(engine, *built.track.pieces[std::size_t(segment)],
                                   g.segments()[std::size_t(segment)], cuts);
    if (!any) return;
    GameObject& art =
        ArtKit::attach(engine, parent, "Diamonds", pieces.build(), ArtKit::of(engine).material("Art/Track"));
    // Its mesh is in world coordinates, whatever the parent's pose.
    art.transform().setPosition(Vec3{});
    art.transform().setRotation(Quat::identity());
}

} // namespace ns
