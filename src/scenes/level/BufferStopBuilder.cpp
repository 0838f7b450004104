/*
 * Places a stop at each sequence that has segments and no junction after it. build climbs from
 * that sequence through its parent junctions to find the settings that reach it, then measures the
 * stop's place back from the end of the resulting route. level.geometry must be set beforehand.
 */
#include "scenes/level/BufferStopBuilder.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "scenes/art/ArtKit.h"
#include "scenes/level/LevelData.h"
#include "trackside/BufferStop.h"

namespace ns {

std::vector<GameObject*> BufferStopBuilder::build(Engine& engine, const LevelData& level) {
    std::vector<GameObject*> out;
    const TrackGeometry& g = *level.geometry;
    ArtKit& art = ArtKit::of(engine);
    // Two posts, a red and white beam at buffer height and the two buffers facing the train.
    const MeshRef model = art.mesh("bufferstop", [](MeshBuilder& b) {
        for (float x : {-0.9f, 0.9f}) {
            b.box(MeshPose({x, 0.55f, 0.3f}), {0.25f, 1.1f, 0.25f}, Color{0.3f, 0.3f, 0.32f, 1.f});
            b.box(MeshPose({x, 1.05f, -0.15f}), {0.35f, 0.35f, 0.5f}, Color{0.15f, 0.15f, 0.15f, 1.f});
        }
        // Six half-metre blocks centred from x = -1.25 to 1.25 make a 3 m beam, red for even k.
        for (int k = 0; k < 6; ++k)
            b.box(MeshPose({-1.5f + 0.5f * float(k) + 0.25f, 1.05f, 0.15f}), {0.5f, 0.45f, 0.3f},
                  k % 2 ? Color::white() : Color::red());
        b.box(MeshPose({0.f, 1.6f, 0.15f}), {0.3f, 0.3f, 0.2f}, Color{0.9f, 0.1f, 0.1f, 1.f});
    });
    GameObject& group = engine.createObject("BufferStops");
    for (std::size_t q = 0; q < g.sequences().size(); ++q) {
        const auto& seq = g.sequences()[q];
        if (seq.junction >= 0 || seq.segments.empty()) continue; // goes on into a junction's branches
        // The choices that lead onto this line's last sequence.
        std::vector<bool> choices(g.junctions().size());
        for (std::size_t j = 0; j < choices.size(); ++j)
            choices[j] = g.junctions()[j].defaultLeft;
        // Climbs until parentJunction is negative, replacing the default only at junctions on the
        // way. With defaults alone, the stop of another branch would land on the default line.
        for (int at = int(q); g.sequences()[std::size_t(at)].parentJunction >= 0;) {
            const auto& sq = g.sequences()[std::size_t(at)];
            choices[std::size_t(sq.parentJunction)] = sq.leftBranch;
            at = g.junctions()[std::size_t(sq.parentJunction)].sequence;
        }
        const auto route = g.route(choices);
        const float end = g.length(route);
        const auto beam = g.at(route, end - kBeamBeforeEnd);
        GameObject& o = engine.createObject("BufferStop", &group);
        o.transform().setPosition(beam.point);
        o.transform().setRotation(Quat::lookRotation(beam.pose.forward(), Vec3::up()));
        auto& box = o.addComponent<BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({4.f, 4.f, kDepth});
        // Local +Z points along the route, so the negative offset puts the box on the approach
        // side: on a 500 m route the beam is at 499 m and the trigger covers 494 to 499 m.
        box.setCenter({0.f, 2.f, -kDepth * 0.5f});
        o.addComponent<BufferStop>();
        ArtKit::attach(engine, o, "Model", model, art.material("Art/BufferStop"));
        out.push_back(&o);
    }
    return out;
}

} // namespace ns
