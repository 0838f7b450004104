#include "scenes/art/LocomotiveArt.h"

#include "platform/render/MeshBuilder.h"
#include "scenes/art/ArtPalette.h"
#include "scenes/art/ArtShapes.h"

#include <algorithm>

namespace ns {

namespace {

using P = ArtPalette;
using S = ArtShapes;

Color colourOf(const Vec3& v) {
    return {v.x, v.y, v.z};
}

const Quat kAlongX = Quat::euler(0.f, 0.f, 90.f);
const Quat kAlongZ = Quat::euler(90.f, 0.f, 0.f);

// Heights and lengths every body is laid out by, in the body's frame.
struct Frame {
    float W, H, L;
    float floor; // underside of the body
    float deck;  // top of the underframe
    float belt;  // bottom of the windscreen, top of the desk
    float shell; // top of the shell; roof equipment stands above it, up to roofTop
    float roofTop;
    float front, rear; // ends of the shell; buffers reach the collider's ends
    float cab;         // back wall of the cab
    float shellW;      // the shell is a little narrower than the collider so bands and windows may stand proud
};

Frame frameOf(const LocomotiveModel& m, float floor) {
    Frame f{};
    f.W = m.bodySize.x;
    f.H = m.bodySize.y;
    f.L = m.bodySize.z;
    f.floor = floor;
    f.deck = floor + 0.3f;
    f.belt = LocomotiveArt::deskTop(m, floor);
    f.roofTop = floor + f.H;
    f.shell = f.roofTop - 0.25f;
    f.front = f.L * 0.5f - 0.25f;
    f.rear = -f.front;
    f.cab = f.front - 2.2f;
    f.shellW = f.W - 0.06f;
    return f;
}

void box(MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1, const Color& c) {
    b.box(MeshPose({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}), {x1 - x0, y1 - y0, z1 - z0}, c);
}

// Both sides: a box mirrored about x = 0, from |x0| to |x1| out.
void pair(MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1, const Color& c) {
    box(b, x0, x1, y0, y1, z0, z1, c);
    box(b, -x1, -x0, y0, y1, z0, z1, c);
}

// A vertical wall between two plan points.
void wall(MeshBuilder& b, float x0, float z0, float x1, float z1, float y0, float y1, float t, const Color& c) {
    const float ym = (y0 + y1) * 0.5f;
    S::beam(b, {x0, ym, z0}, {x1, ym, z1}, t, y1 - y0, c);
}

void underframeAndEnds(MeshBuilder& b, const Frame& f, const LocomotiveModel& m, const Color& beam,
                       float noseFrom = 0.f, float noseHalf = 0.f) {
    if (noseHalf > 0.f) {
        // A streamlined front: the underframe follows the nose's taper to a skirt, with no buffers.
        box(b, -f.W * 0.47f, f.W * 0.47f, f.floor, f.deck, f.rear, noseFrom, P::underframe);
        S::plan(b,
                {{-f.W * 0.47f, noseFrom},
                 {f.W * 0.47f, noseFrom},
                 {noseHalf, f.L * 0.5f - 0.05f},
                 {-noseHalf, f.L * 0.5f - 0.05f}},
                f.floor - 0.1f, f.deck, beam);
    } else {
        box(b, -f.W * 0.47f, f.W * 0.47f, f.floor, f.deck, f.rear, f.front, P::underframe);
    }
    for (float end : {1.f, -1.f}) {
        if (end > 0.f && noseHalf > 0.f) continue;
        const float z = end * (f.L * 0.5f - 0.16f);
        box(b, -f.W * 0.46f, f.W * 0.46f, f.floor, f.floor + 0.45f, z - 0.09f, z + 0.09f, beam);
        for (float x : {-0.85f, 0.85f}) {
            b.cylinder(MeshPose({x, f.floor + 0.22f, end * (f.L * 0.5f - 0.1f)}, kAlongZ), 0.17f, 0.2f, P::buffer, 10);
            b.cylinder(MeshPose({x, f.floor + 0.22f, end * (f.L * 0.5f - 0.2f)}, kAlongZ), 0.07f, 0.2f, P::steel, 6);
        }
        box(b, -0.12f, 0.12f, f.floor + 0.1f, f.floor + 0.32f, z - 0.14f, z + 0.14f, P::black);
    }
    // Bolsters over the bogies (TrainArt draws the bogies and their wheels round the wheel sets).
    const float r = m.wheelRadius;
    for (float zc : {m.wheelBase * 0.5f, -m.wheelBase * 0.5f})
        box(b, -0.95f, 0.95f, r * 0.6f, f.floor, zc - 0.3f, zc + 0.3f, P::underframe);
}

void lamps(MeshBuilder& b, const Frame& f, float halfWidth, float y) {
    for (float x : {-1.f, 1.f}) {
        box(b, x * halfWidth - 0.16f, x * halfWidth + 0.16f, y, y + 0.2f, f.front - 0.02f, f.front + 0.04f,
            P::headlamp);
        box(b, x * halfWidth - 0.12f, x * halfWidth + 0.12f, y, y + 0.16f, f.rear - 0.04f, f.rear + 0.02f, P::tailLamp);
    }
}

// The cab ahead of `f.cab`: side walls, the window frame and roof, the desk and the back wall, leaving the
// windscreen open. `halfFront` is the half width at the front (a tapered nose), `rake` how far the top of the
// windscreen stands back from its bottom.
void cab(MeshBuilder& b, const Frame& f, const Color& body, const Color& frame, float halfFront, float rake,
         float halfBack = 0.f) {
    const float full = f.shellW * 0.5f;
    const float hw = halfBack > 0.f ? halfBack : full;
    const float t = 0.1f;
    const Color inside = P::shade(P::steel, 0.8f);
    const float zTop = f.front - rake;
    for (float s : {-1.f, 1.f}) {
        if (halfFront < full - 0.01f) {
            wall(b, s * (hw - t * 0.5f), f.cab, s * (halfFront - t * 0.5f), f.front, f.belt, f.shell, t, body);
        } else if (rake > 0.f) {
            S::side(b, {{f.cab, f.belt}, {f.front, f.belt}, {zTop, f.shell}, {f.cab, f.shell}}, s * (hw - t * 0.5f), t,
                    body);
        } else {
            box(b, s * (hw - t), s * hw, f.belt, f.shell, f.cab, f.front, body);
        }
        // Side window of the cab, standing proud of the wall.
        const float z0 = f.cab + 0.3f, z1 = std::min(f.front - 0.5f, zTop - 0.2f);
        if (halfFront >= full - 0.01f)
            box(b, s * hw - 0.03f, s * hw + 0.03f, f.belt + 0.2f, f.shell - 0.3f, z0, z1, P::glass);
        // Front pillars follow the rake.
        S::beam(b, {s * (halfFront - 0.12f), f.belt, f.front - 0.06f}, {s * (halfFront - 0.12f), f.shell, zTop - 0.06f},
                0.22f, 0.12f, frame);
    }
    // Header over the windscreen and the roof back to the cab wall.
    S::beam(b, {-halfFront, f.shell - 0.15f, zTop - 0.06f}, {halfFront, f.shell - 0.15f, zTop - 0.06f}, 0.12f, 0.3f,
            frame);
    if (halfFront < full - 0.01f)
        S::plan(b, {{-hw, f.cab}, {hw, f.cab}, {halfFront, f.front}, {-halfFront, f.front}}, f.shell - 0.15f, f.shell,
                body);
    else
        box(b, -hw, hw, f.shell - 0.15f, f.shell, f.cab, zTop, body);
    // Desk across the cab, its instrument hood on the driver's side; the back wall.
    const float dw = std::min(hw, halfFront) - 0.12f;
    box(b, -dw, dw, f.belt - 0.4f, f.belt, f.front - 0.6f, f.front - 0.02f, P::shade(P::steel, 0.6f));
    box(b, -f.W * 0.25f - 0.3f, -f.W * 0.25f + 0.3f, f.belt, f.belt + 0.08f, f.front - 0.55f, f.front - 0.25f,
        P::black);
    box(b, -hw + t, hw - t, f.belt - 0.4f, f.shell - 0.15f, f.cab, f.cab + 0.05f, inside);
    // Below the windscreen the front is solid.
    if (halfFront >= full - 0.01f) box(b, -hw, hw, f.deck, f.belt, f.front - 0.62f, f.front, body);
}

// One row of windows along both sides between z0 and z1.
void windowRow(MeshBuilder& b, const Frame& f, float z0, float z1, float y0, float y1, float pitch, float gap) {
    const float hw = f.shellW * 0.5f;
    for (float z = z0; z + pitch - gap <= z1 + 1e-3f; z += pitch)
        pair(b, hw - 0.01f, hw + 0.025f, y0, y1, z, z + pitch - gap, P::glass);
}

void band(MeshBuilder& b, const Frame& f, float y0, float y1, float z0, float z1, const Color& c) {
    const float hw = f.shellW * 0.5f;
    pair(b, hw - 0.01f, hw + 0.015f, y0, y1, z0, z1, c);
}

// ---- the six ----------------------------------------------------------------------------------------------------

void shunter(MeshBuilder& b, const Frame& f, const Color& body, const Color& trim) {
    const float hw = f.shellW * 0.5f;
    const float walkway = f.deck + 0.2f;
    const float cabBack = f.front - 2.6f;
    const float hoodTop = f.floor + f.H * 0.64f;
    box(b, -hw, hw, f.deck, walkway, f.rear, f.front - 0.62f, trim);
    // The low narrow hood behind the cab, with its radiator, exhaust and handrails.
    box(b, -f.W * 0.33f, f.W * 0.33f, walkway, hoodTop, f.rear + 0.4f, cabBack, body);
    b.prism(MeshPose({0.f, hoodTop, (f.rear + 0.4f + cabBack) * 0.5f}),
            {{-f.W * 0.33f, 0.f}, {f.W * 0.33f, 0.f}, {f.W * 0.25f, 0.15f}, {-f.W * 0.25f, 0.15f}},
            cabBack - f.rear - 0.4f, body);
    pair(b, f.W * 0.33f, f.W * 0.33f + 0.02f, walkway + 0.3f, hoodTop - 0.3f, f.rear + 0.6f, f.rear + 1.8f, P::black);
    for (float z = cabBack - 1.8f; z > f.rear + 2.2f; z -= 1.4f)
        pair(b, f.W * 0.33f, f.W * 0.33f + 0.02f, walkway + 0.5f, hoodTop - 0.4f, z - 0.5f, z, P::shade(body, 0.75f));
    b.cylinder(MeshPose({0.f, hoodTop + 0.35f, cabBack - 1.5f}), 0.16f, 0.5f, P::black, 8);
    for (float s : {-1.f, 1.f}) {
        box(b, s * (hw - 0.06f) - 0.025f, s * (hw - 0.06f) + 0.025f, walkway + 0.95f, walkway + 1.f, f.rear + 0.5f,
            cabBack - 0.1f, P::steel);
        for (float z = f.rear + 0.5f; z < cabBack; z += 1.6f)
            box(b, s * (hw - 0.06f) - 0.025f, s * (hw - 0.06f) + 0.025f, walkway, walkway + 1.f, z, z + 0.05f,
                P::steel);
    }
    // The cab, full width and tall, with a beacon.
    Frame c = f;
    c.cab = cabBack;
    box(b, -hw, hw, walkway, f.belt, cabBack, f.front - 0.62f, body);
    box(b, -hw, hw, f.belt, f.shell, cabBack - 0.1f, cabBack, body);
    cab(b, c, body, body, hw, 0.f);
    b.cylinder(MeshPose({0.f, f.shell + 0.12f, cabBack + 1.f}), 0.14f, 0.24f, {1.f, 0.5f, 0.1f}, 8);
    // Warning stripes across the front and rear panels.
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        const float x0 = -hw + f.shellW * float(i) / float(n), x1 = x0 + f.shellW / float(n);
        const Color c2 = i % 2 ? P::black : P::warning;
        box(b, x0, x1, f.deck, f.deck + 0.5f, f.front, f.front + 0.03f, c2);
        box(b, x0, x1, f.deck, f.deck + 0.5f, f.rear - 0.03f, f.rear, c2);
    }
    lamps(b, f, hw - 0.4f, f.deck + 0.6f);
}

void railcar(MeshBuilder& b, const Frame& f, const Color& body, const Color& trim) {
    const float hw = f.shellW * 0.5f;
    const float eaves = f.roofTop - 0.65f;
    box(b, -hw, hw, f.deck, f.belt, f.rear, f.front - 0.62f, body);
    box(b, -hw, hw, f.belt, eaves, f.rear, f.cab, body);
    // The rounded roof over the whole length.
    b.prism(MeshPose({0.f, eaves, 0.f}),
            {{-hw, 0.f}, {hw, 0.f}, {hw - 0.15f, 0.22f}, {hw - 0.65f, 0.4f}, {-hw + 0.65f, 0.4f}, {-hw + 0.15f, 0.22f}},
            f.front - f.rear, P::shade(trim, 0.8f));
    // The engine's radiator housing on the middle of the roof.
    box(b, -0.7f, 0.7f, eaves + 0.35f, f.roofTop, -1.6f, 1.6f, P::shade(body, 0.8f));
    for (float z : {-1.f, 0.f, 1.f})
        box(b, -0.72f, 0.72f, eaves + 0.42f, f.roofTop - 0.06f, z - 0.3f, z + 0.3f, P::black);
    Frame c = f;
    c.shell = eaves;
    cab(b, c, body, P::shade(body, 0.7f), hw, 0.f);
    band(b, f, f.belt - 0.3f, f.belt + 1.15f, f.rear, f.cab, trim);
    band(b, f, f.belt - 0.3f, f.belt, f.cab, f.front, trim);
    windowRow(b, f, f.rear + 0.6f, f.cab - 0.3f, f.belt + 0.05f, f.belt + 1.f, 1.5f, 0.35f);
    box(b, -0.4f, 0.4f, f.belt - 0.3f, f.belt, f.front, f.front + 0.03f, trim); // cream nose panel
    box(b, -0.15f, 0.15f, eaves + 0.25f, eaves + 0.42f, f.front - 0.12f, f.front + 0.02f, P::headlamp);
    lamps(b, f, hw - 0.45f, f.deck + 0.35f);
}

void regional(MeshBuilder& b, const Frame& full, const Color& body, const Color& trim) {
    // A plain tall box: the shell goes right up to the roof.
    Frame f = full;
    f.shell = f.roofTop - 0.06f;
    const float hw = f.shellW * 0.5f;
    box(b, -hw, hw, f.deck, f.belt, f.rear, f.front - 0.62f, body);
    box(b, -hw, hw, f.belt, f.shell, f.rear, f.cab, body);
    cab(b, f, body, P::black, hw, 0.f);
    band(b, f, f.deck, f.deck + 0.4f, f.rear, f.front, trim);
    band(b, f, f.belt + 0.1f, f.belt + 0.95f, f.rear + 0.3f, f.cab - 0.2f, P::glass);
    // Doors in the white of the skirt, two a side.
    for (float z : {f.L * 0.12f, -f.L * 0.3f})
        pair(b, hw - 0.01f, hw + 0.02f, f.deck + 0.05f, f.shell - 0.2f, z - 0.65f, z + 0.65f, trim);
    box(b, -hw, hw, f.deck, f.deck + 0.4f, f.front, f.front + 0.03f, trim);
    // A grey roof with its vents.
    box(b, -hw + 0.1f, hw - 0.1f, f.shell, f.roofTop, f.rear, f.front, P::steel);
    for (float z : {f.L * 0.2f, -f.L * 0.2f})
        box(b, -0.5f, 0.5f, f.shell + 0.01f, f.roofTop + 0.0f, z - 0.6f, z + 0.6f, P::concrete);
    lamps(b, f, hw - 0.4f, f.deck + 0.5f);
    box(b, -0.5f, 0.5f, f.shell - 0.13f, f.shell - 0.02f, f.front - 0.02f, f.front + 0.03f, P::headlamp);
}

void express(MeshBuilder& b, const Frame& f, const Color& body, const Color& trim) {
    const float hw = f.shellW * 0.5f;
    const float engineRoof = f.shell - 0.45f;
    box(b, -hw, hw, f.deck, f.belt, f.rear, f.front - 0.62f, body);
    box(b, -hw, hw, f.belt, engineRoof, f.rear, f.cab, body);
    // The engine room's roof steps down behind the raised cab; three fans on it.
    box(b, -hw + 0.15f, hw - 0.15f, engineRoof, engineRoof + 0.08f, f.rear + 0.2f, f.cab - 0.1f, P::steel);
    for (int i = 0; i < 3; ++i) {
        const float z = f.rear + 1.8f + float(i) * 2.2f;
        if (z > f.cab - 1.f) break;
        b.cylinder(MeshPose({0.f, engineRoof + 0.15f, z}), 0.6f, 0.14f, P::black, 12);
        b.cylinder(MeshPose({0.f, engineRoof + 0.23f, z}), 0.45f, 0.04f, P::steel, 12);
    }
    box(b, -hw, hw, f.belt, f.shell, f.cab - 0.15f, f.cab, trim);
    cab(b, f, trim, P::black, hw, 0.f);
    box(b, -hw + 0.1f, hw - 0.1f, f.shell, f.shell + 0.08f, f.cab, f.front - 0.1f, P::steel);
    // Louvred side grilles and a yellow line along the body.
    for (float z = f.rear + 0.8f; z + 1.f < f.cab - 0.3f; z += 1.5f)
        pair(b, hw - 0.01f, hw + 0.02f, f.belt + 0.1f, engineRoof - 0.25f, z, z + 1.f, P::shade(body, 0.8f));
    band(b, f, f.deck + 0.35f, f.deck + 0.55f, f.rear, f.cab, trim);
    box(b, -0.6f, 0.6f, f.shell - 0.45f, f.shell - 0.3f, f.front - 0.02f, f.front + 0.03f, P::headlamp);
    lamps(b, f, hw - 0.4f, f.deck + 0.55f);
}

void intercity(MeshBuilder& b, const Frame& f, const Color& body, const Color& trim) {
    const float hw = f.shellW * 0.5f;
    const float rake = 0.7f;
    box(b, -hw, hw, f.deck, f.belt, f.rear, f.front - 0.62f, body);
    box(b, -hw, hw, f.belt, f.shell, f.rear, f.cab, body);
    cab(b, f, body, P::black, hw, rake);
    band(b, f, f.deck + 0.25f, f.deck + 0.55f, f.rear, f.front - 0.2f, trim);
    band(b, f, f.belt + 0.1f, f.belt + 0.9f, f.rear + 0.3f, f.cab - 0.2f, P::glass);
    box(b, -hw + 0.3f, hw - 0.3f, f.deck + 0.25f, f.deck + 0.55f, f.front - 0.01f, f.front + 0.02f, trim);
    // Pantograph: base, two arms to a head bar.
    const float z = -f.L * 0.2f;
    box(b, -0.7f, 0.7f, f.shell, f.shell + 0.1f, z - 0.9f, z + 0.9f, P::steel);
    const float top = f.roofTop - 0.12f;
    S::beam(b, {0.f, f.shell + 0.1f, z - 0.8f}, {0.f, f.shell + 0.15f + (top - f.shell) * 0.5f, z + 0.2f}, 0.6f, 0.05f,
            P::steel);
    S::beam(b, {0.f, f.shell + 0.15f + (top - f.shell) * 0.5f, z + 0.2f}, {0.f, top, z - 0.3f}, 0.5f, 0.05f, P::steel);
    box(b, -0.8f, 0.8f, top - 0.04f, top + 0.04f, z - 0.4f, z - 0.2f, P::black);
    for (float zi : {f.L * 0.25f, -f.L * 0.42f})
        box(b, -0.15f, 0.15f, f.shell, f.shell + 0.25f, zi - 0.15f, zi + 0.15f, P::gateWhite); // insulators
    lamps(b, f, hw - 0.5f, f.deck + 0.6f);
}

void highSpeed(MeshBuilder& b, const Frame& full, const Color& body, const Color& trim) {
    // Low and sleek: the shell stays well under the roof line, a fairing rises above its middle.
    Frame f = full;
    f.shell = f.roofTop - 0.55f;
    const float hw = f.shellW * 0.5f;
    const float nose = f.W * 0.36f; // half width at the tip
    const float taper = f.front - 3.6f;
    box(b, -hw, hw, f.deck, f.shell, f.rear, taper, body);
    S::plan(b, {{-hw, taper}, {hw, taper}, {nose, f.front}, {-nose, f.front}}, f.deck, f.belt, body);
    // Between the taper's start and the cab the shell is solid and tapered too.
    const float cabHalf = hw + (nose - hw) * (f.cab - taper) / (f.front - taper);
    S::plan(b, {{-hw, taper}, {hw, taper}, {cabHalf, f.cab}, {-cabHalf, f.cab}}, f.belt, f.shell, body);
    // The windscreen spans most of the cab's width, so its pillars stand clear of the line ahead.
    const float screen = std::max(nose, f.W * 0.45f);
    cab(b, f, body, P::black, screen, 0.f, cabHalf);
    for (float s : {-1.f, 1.f}) {
        wall(b, s * (cabHalf + 0.005f), f.cab + 0.2f, s * (screen + 0.03f), f.front - 0.5f, f.belt + 0.2f,
             f.shell - 0.3f, 0.04f, P::glass);
        wall(b, s * (hw + 0.01f), f.rear, s * (hw + 0.01f), taper, f.belt - 0.25f, f.belt - 0.1f, 0.03f, trim);
        wall(b, s * (hw + 0.01f), taper, s * (nose + 0.02f), f.front, f.belt - 0.25f, f.belt - 0.1f, 0.03f, trim);
        wall(b, s * (hw + 0.01f), f.rear, s * (hw + 0.01f), taper, f.deck + 0.1f, f.deck + 0.18f, 0.03f, trim);
    }
    band(b, f, f.belt + 0.1f, f.belt + 0.85f, f.rear + 0.3f, taper - 0.2f, P::glass);
    // The roof falls toward both ends: a long slope over the cab, a shorter one at the rear.
    S::side(b,
            {{f.rear + 2.f, f.shell}, {f.cab - 0.4f, f.shell}, {f.cab - 2.4f, f.roofTop}, {f.rear + 3.5f, f.roofTop}},
            0.f, f.W * 0.7f, P::shade(body, 0.9f));
    box(b, -nose + 0.25f, nose - 0.25f, f.deck + 0.45f, f.deck + 0.6f, f.front - 0.01f, f.front + 0.03f, trim);
    lamps(b, f, nose - 0.45f, f.deck + 0.2f);
}

} // namespace

float LocomotiveArt::deskTop(const LocomotiveModel& model, float floor) {
    // Where the cab levers stand: their pivots sit 0.45 m below the driver's eye (seat at 70 % of the height).
    return floor + model.bodySize.y * 0.7f - 0.45f;
}

void LocomotiveArt::build(MeshBuilder& b, const LocomotiveModel& model, float floor) {
    const Frame f = frameOf(model, floor);
    const Color body = colourOf(model.colour), trim = colourOf(model.trimColour);
    switch (model.number) {
    case 1:
        underframeAndEnds(b, f, model, P::black);
        shunter(b, f, body, trim);
        break;
    case 2:
        underframeAndEnds(b, f, model, P::tailLamp);
        railcar(b, f, body, trim);
        break;
    case 3:
        underframeAndEnds(b, f, model, P::underframe);
        regional(b, f, body, trim);
        break;
    case 4:
        underframeAndEnds(b, f, model, trim);
        express(b, f, body, trim);
        break;
    case 5:
        underframeAndEnds(b, f, model, P::underframe);
        intercity(b, f, body, trim);
        break;
    default:
        underframeAndEnds(b, f, model, P::shade(body, 0.8f), f.front - 3.6f, f.W * 0.36f);
        highSpeed(b, f, body, trim);
        break;
    }
}

} // namespace ns
