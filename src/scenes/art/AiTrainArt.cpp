/*
 * Builds a train vehicle's geometry from boxes, cylinders and extruded outlines and hangs it on
 * the vehicle body as child objects. Control starts in dress, which asks the ArtKit for a body
 * mesh and a window mesh; each is built on the first request for its key and shared afterwards.
 * The body mesh uses one helper for the running gear and another for buffers, coupling and
 * bellows. Dimensions come from the Shape, mixed with fixed offsets in metres.
 */
#include "scenes/art/AiTrainArt.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/track/TrackBuilder.h"

#include <string>

namespace ns {

namespace {

using P = ArtPalette;

constexpr Color kLivery{0.74f, 0.2f, 0.16f, 1.f};
constexpr Color kLiveryDark{0.5f, 0.13f, 0.11f, 1.f};
constexpr Color kStripe{0.93f, 0.9f, 0.82f, 1.f};
const Quat kAlongX = Quat::euler(0.f, 0.f, 90.f);
const Quat kAlongZ = Quat::euler(90.f, 0.f, 0.f);

// Turns two corners into centre and size, so x from 1 to 3 becomes centre 2, width 2. Each pair
// must come low side first or the size goes negative; mirrored callers add the half thickness
// after applying the sign.
void box(MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1, const Color& c) {
    b.box(MeshPose({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}), {x1 - x0, y1 - y0, z1 - z0}, c);
}

// Two bogies, each a frame with two wheel sets whose wheels stand on the rails.
void bogies(MeshBuilder& b, const AiTrainArt::Shape& s) {
    // The wheel is drawn at 92% of the nominal radius and lowered by the rest, so it still touches
    // the rail. With wheelRadius 0.5, r is 0.46, wheelY -0.04 and the bottom -0.5.
    const float L = s.bodySize.z, r = s.wheelRadius * 0.92f, wheelY = -s.wheelRadius + r;
    const float x = TrackBuilder::kGauge * 0.5f;
    for (float zc : {L * 0.5f - s.wheelInset, -L * 0.5f + s.wheelInset}) {
        for (float dz : {-1.1f, 1.1f}) {
            for (float side : {-1.f, 1.f}) {
                b.cylinder(MeshPose({side * (x + 0.02f), wheelY, zc + dz}, kAlongX), r, 0.14f, P::wheelSteel, 12);
                b.cylinder(MeshPose({side * (x + 0.1f), wheelY, zc + dz}, kAlongX), r * 0.45f, 0.03f, P::wheelRim, 8);
            }
            b.cylinder(MeshPose({0.f, wheelY, zc + dz}, kAlongX), 0.08f, 2.f * x, P::underframe, 6);
        }
        // Side frames outside the wheels, axle boxes and the bolster up to the body.
        for (float side : {-1.f, 1.f}) {
            box(b, side * (x + 0.16f) - 0.07f, side * (x + 0.16f) + 0.07f, wheelY - 0.12f, wheelY + 0.3f, zc - 1.7f,
                zc + 1.7f, P::underframe);
            for (float dz : {-1.1f, 1.1f})
                box(b, side * (x + 0.25f) - 0.06f, side * (x + 0.25f) + 0.06f, wheelY - 0.14f, wheelY + 0.14f,
                    zc + dz - 0.18f, zc + dz + 0.18f, P::shade(P::steel, 0.7f));
            b.cylinder(MeshPose({side * (x + 0.16f), wheelY + 0.42f, zc}), 0.13f, 0.3f, P::shade(P::steel, 0.8f), 8);
        }
        // The bolster fills the space from the frame tops to the body's underside, so clearance
        // has to lie above wheelY + 0.3.
        box(b, -1.05f, 1.05f, wheelY + 0.3f, s.clearance, zc - 0.35f, zc + 0.35f, P::underframe);
    }
}

// Buffers, a coupling reaching half the gap and a bellows gangway to the next vehicle.
void end(MeshBuilder& b, const AiTrainArt::Shape& s, float dir, bool gangway) {
    // Each vehicle covers half the gap plus 0.02, so facing couplings overlap: a gap of 0.8 gives
    // 0.42 from either side.
    const float z = dir * s.bodySize.z * 0.5f, reach = s.gap * 0.5f + 0.02f;
    const float y = s.clearance + 0.35f;
    for (float x : {-0.9f, 0.9f})
        b.cylinder(MeshPose({x, y, z + dir * 0.15f}, kAlongZ), 0.17f, 0.3f, P::buffer, 8);
    box(b, -0.12f, 0.12f, y - 0.1f, y + 0.1f, dir > 0.f ? z : z - reach, dir > 0.f ? z + reach : z, P::black);
    if (gangway) {
        box(b, -0.65f, 0.65f, s.clearance + 0.45f, s.clearance + 2.9f, dir > 0.f ? z : z - reach,
            dir > 0.f ? z + reach : z, P::shade(P::black, 1.6f));
        for (int fold = 0; fold < 3; ++fold) {
            const float fz = z + dir * reach * (float(fold) + 0.5f) / 3.f;
            box(b, -0.7f, 0.7f, s.clearance + 0.42f, s.clearance + 2.95f, fz - 0.03f, fz + 0.03f, P::black);
        }
    }
}

MeshRef bodyMesh(ArtKit& kit, const AiTrainArt::Shape& s, bool loco, bool last) {
    // The key holds the kind and the last flag but no dimensions, so the first Shape used for a
    // key fixes the mesh for later vehicles with that key.
    const std::string key = std::string("aitrain.") + (loco ? "loco" : "coach") + (last ? ".last" : "");
    return kit.mesh(key, [&](MeshBuilder& b) {
        const float W = s.bodySize.x, H = s.bodySize.y, L = s.bodySize.z, y0 = s.clearance;
        const float hw = W * 0.5f, front = L * 0.5f;
        bogies(b, s);
        // Underframe and tanks between the bogies.
        box(b, -hw * 0.92f, hw * 0.92f, y0, y0 + 0.3f, -front, front, P::underframe);
        box(b, -0.9f, 0.9f, y0 - 0.45f, y0, -front * 0.35f, front * 0.35f, P::shade(P::underframe, 1.4f));
        // The body, a stripe under the windows, the roof.
        const float shellTop = y0 + H - 0.35f;
        if (loco) {
            // The cab front: a raked windscreen over a yellow warning panel, lamps low on the nose.
            const float nose = front - 1.3f;
            box(b, -hw, hw, y0 + 0.3f, shellTop, -front, nose, kLivery);
            // The quarter turn about Y maps the outline's x to -z, hence the negated points:
            // -front is the foremost face. It stands upright to y0 + 1.6, then leans back 0.7 to
            // the shell's top.
            b.prism(MeshPose({0.f, 0.f, 0.f}, Quat::euler(0.f, 90.f, 0.f)),
                    {{-nose, shellTop},
                     {-front + 0.7f, shellTop},
                     {-front, y0 + 1.6f},
                     {-front, y0 + 0.3f},
                     {-nose, y0 + 0.3f}},
                    W, kLivery);
            box(b, -hw + 0.05f, hw - 0.05f, y0 + 0.35f, y0 + 1.55f, front - 0.02f, front + 0.03f, P::warning);
            for (float x : {-hw + 0.45f, hw - 0.45f}) {
                box(b, x - 0.22f, x + 0.22f, y0 + 0.7f, y0 + 0.92f, front + 0.02f, front + 0.06f, P::headlamp);
                box(b, x - 0.1f, x + 0.1f, y0 + 1.1f, y0 + 1.24f, front + 0.02f, front + 0.06f, P::tailLamp);
            }
            // Side grilles along the engine room, a door to the cab.
            for (float side : {-1.f, 1.f}) {
                // Four grilles 1.6 long at a 2.2 pitch end 9.7 from the rear, and the cab door
                // starts 2.9 short of the front, so a body under 12.6 long would make them
                // overlap.
                for (int g = 0; g < 4; ++g) {
                    const float gz = -front + 1.5f + float(g) * 2.2f;
                    box(b, side * hw - 0.02f, side * hw + 0.02f, y0 + 1.4f, y0 + 2.6f, gz, gz + 1.6f,
                        P::shade(kLivery, 0.7f));
                }
                box(b, side * hw - 0.02f, side * hw + 0.02f, y0 + 0.5f, shellTop - 0.3f, nose - 1.6f, nose - 0.8f,
                    P::shade(kLivery, 0.85f));
            }
            end(b, s, -1.f, false);
            for (float x : {-0.9f, 0.9f})
                b.cylinder(MeshPose({x, y0 + 0.35f, front + 0.15f}, kAlongZ), 0.17f, 0.3f, P::buffer, 8);
        } else {
            box(b, -hw, hw, y0 + 0.3f, shellTop, -front + 0.05f, front - 0.05f, kLivery);
            for (float side : {-1.f, 1.f})
                for (float dz : {-1.f, 1.f}) {
                    const float dzc = dz * (front - 1.4f);
                    box(b, side * hw - 0.02f, side * hw + 0.02f, y0 + 0.45f, shellTop - 0.25f, dzc - 0.55f, dzc + 0.55f,
                        kLiveryDark);
                }
            end(b, s, 1.f, true);
            end(b, s, -1.f, !last);
        }
        // The stripe stands 0.015 out from the side and the doors 0.02, so a door covers the
        // stripe where they cross.
        for (float side : {-1.f, 1.f})
            box(b, side * hw - 0.015f, side * hw + 0.015f, y0 + 1.2f, y0 + 1.35f, -front, loco ? front - 1.3f : front,
                kStripe);
        b.prism(
            MeshPose({0.f, shellTop, 0.f}),
            {{-hw, 0.f}, {hw, 0.f}, {hw - 0.3f, 0.25f}, {hw - 0.8f, 0.35f}, {-hw + 0.8f, 0.35f}, {-hw + 0.3f, 0.25f}},
            loco ? L - 1.4f : L - 0.1f, P::shade(P::steel, 1.1f));
        if (loco) {
            // The main roof is centred and 1.4 short, ending where the windscreen meets the top
            // but leaving 0.7 bare at the rear. This lower piece, moved back, closes that: for L =
            // 16 they span -7.3 to 7.3 and -8 to 6.6.
            b.prism(MeshPose({0.f, shellTop, -0.7f}), {{-hw, 0.f}, {hw, 0.f}, {hw - 0.3f, 0.25f}, {-hw + 0.3f, 0.25f}},
                    L - 1.4f, P::shade(P::steel, 1.1f));
            b.cylinder(MeshPose({0.f, shellTop + 0.45f, -front * 0.3f}), 0.5f, 0.2f, P::shade(P::steel, 0.6f), 10);
        }
    });
}

MeshRef windowMesh(ArtKit& kit, const AiTrainArt::Shape& s, bool loco) {
    return kit.mesh(std::string("aitrain.windows.") + (loco ? "loco" : "coach"), [&](MeshBuilder& b) {
        const float W = s.bodySize.x, L = s.bodySize.z, y0 = s.clearance, hw = W * 0.5f, front = L * 0.5f;
        const float wy0 = y0 + 1.5f, wy1 = y0 + 2.55f;
        if (loco) {
            // Windscreen on the raked front, cab side windows.
            const float nose = front - 1.3f;
            // This pane lies just in front of the nose's slope: on a body 3.4 high, at y0 + 2.95,
            // the shell is 0.65 behind the front and the glass 0.56. The slope follows the body
            // height and these offsets do not, so check both together.
            b.prism(MeshPose({0.f, 0.f, 0.f}, Quat::euler(0.f, 90.f, 0.f)),
                    {{-nose + 0.05f, y0 + 2.95f},
                     {-front + 0.56f, y0 + 2.95f},
                     {-front + 0.04f, y0 + 1.8f},
                     {-nose + 0.05f, y0 + 1.8f}},
                    W - 0.4f, P::glass);
            for (float side : {-1.f, 1.f})
                box(b, side * hw - 0.03f, side * hw + 0.03f, wy0 + 0.2f, wy1 + 0.3f, nose - 0.6f, nose - 0.05f,
                    P::glass);
            return;
        }
        for (float side : {-1.f, 1.f})
            for (int w = 0; w < 5; ++w) {
                // Five panes with 0.55 between them end 12.9 from the rear. In a coach 15.6 long
                // they run from -5.1 to 5.1, clear of the doors, whose inner edges are at 5.85.
                const float z = -front + 2.7f + float(w) * 2.15f;
                box(b, side * hw - 0.03f, side * hw + 0.03f, wy0, wy1, z, z + 1.6f, P::glass);
            }
    });
}

} // namespace

void AiTrainArt::dress(Engine& engine, GameObject& body, const Shape& shape, bool locomotive, bool last) {
    ArtKit& kit = ArtKit::of(engine);
    ArtKit::attach(engine, body, "Model", bodyMesh(kit, shape, locomotive, last), kit.material("Art/AITrain"));
    MaterialRef glass = kit.material("Art/AITrainWindows");
    // The material is shared, so this sets the glow for every vehicle's windows; repeating it
    // writes the same value.
    glass->glow = Color(0.75f, 0.62f, 0.32f, 1.f);
    ArtKit::attach(engine, body, "Windows", windowMesh(kit, shape, locomotive), glass);
    kit.blobShadow(body, shape.bodySize.z * 1.05f, shape.bodySize.x * 1.25f, {0.f, -shape.wheelRadius + 0.03f, 0.f});
}

} // namespace ns
