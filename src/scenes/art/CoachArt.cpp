#include "scenes/art/CoachArt.h"

#include "platform/render/MeshBuilder.h"
#include "scenes/art/ArtPalette.h"

namespace ns {

namespace {

using P = ArtPalette;

const Quat kAlongZ = Quat::euler(90.f, 0.f, 0.f);

void box(MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1, const Color& c) {
    b.box(MeshPose({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}), {x1 - x0, y1 - y0, z1 - z0}, c);
}

void pair(MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1, const Color& c) {
    box(b, x0, x1, y0, y1, z0, z1, c);
    box(b, -x1, -x0, y0, y1, z0, z1, c);
}

Color colourOf(const Vec3& v) {
    return {v.x, v.y, v.z};
}

struct Heights {
    float deck, belt, top, shell, roof;
};

Heights heightsOf(const LocomotiveModel& m, float floor) {
    Heights h{};
    h.deck = floor + 0.3f;
    h.belt = floor + m.coachSize.y * 0.42f;
    h.top = floor + m.coachSize.y * 0.78f;
    h.roof = floor + m.coachSize.y;
    h.shell = h.roof - 0.4f;
    return h;
}

} // namespace

void CoachArt::build(MeshBuilder& b, const LocomotiveModel& m, float floor, MeshBuilder* glass) {
    MeshBuilder& panes = glass ? *glass : b;
    const float W = m.coachSize.x, L = m.coachSize.z;
    const float hw = W * 0.5f - 0.03f;
    const float front = L * 0.5f - 0.2f;
    const Heights h = heightsOf(m, floor);
    const Color body = colourOf(m.coachColour), trim = colourOf(m.trimColour);
    box(b, -W * 0.46f, W * 0.46f, floor, h.deck, -front, front, P::underframe);
    box(b, -hw, hw, h.deck, h.shell, -front, front, body);
    // Rounded roof.
    b.prism(MeshPose({0.f, h.shell, 0.f}),
            {{-hw, 0.f}, {hw, 0.f}, {hw - 0.25f, 0.28f}, {hw - 0.7f, 0.4f}, {-hw + 0.7f, 0.4f}, {-hw + 0.25f, 0.28f}},
            2.f * front, P::shade(P::steel, 1.15f));
    // A line of the locomotive's trim under the windows.
    pair(b, hw - 0.01f, hw + 0.012f, h.belt - 0.22f, h.belt - 0.08f, -front, front, trim);
    // Windows between the doorways.
    const float d0 = doorZ(m, 0), d1 = doorZ(m, 1), half = kDoorWidth * 0.5f + 0.25f;
    const float spans[3][2] = {{d0 + half, front - 0.5f}, {d1 + half, d0 - half}, {-front + 0.5f, d1 - half}};
    for (const auto& s : spans) {
        const float len = s[1] - s[0];
        const int n = len > 1.2f ? int(len / 1.6f) + 1 : 0;
        const float pitch = n > 0 ? len / float(n) : 0.f;
        for (int i = 0; i < n; ++i)
            pair(panes, hw - 0.01f, hw + 0.025f, h.belt, h.top, s[0] + pitch * float(i) + 0.12f,
                 s[0] + pitch * float(i + 1) - 0.12f, P::glass);
    }
    // Doorways: dark on the left behind the sliding leaves, closed doors drawn on the right.
    for (int d = 0; d < 2; ++d) {
        const float z = doorZ(m, d);
        box(b, -hw - 0.005f, -hw + 0.01f, h.deck + 0.05f, h.shell - 0.3f, z - kDoorWidth * 0.5f, z + kDoorWidth * 0.5f,
            P::shade(P::window, 0.6f));
        box(b, hw - 0.01f, hw + 0.02f, h.deck + 0.05f, h.shell - 0.3f, z - kDoorWidth * 0.5f, z + kDoorWidth * 0.5f,
            P::shade(body, 0.85f));
        box(panes, hw + 0.015f, hw + 0.028f, h.belt, h.top, z - 0.3f, z + 0.3f, P::glass);
    }
    // Gangways and buffers at both ends.
    for (float end : {1.f, -1.f}) {
        const float z0 = end > 0.f ? front : -front - 0.2f;
        box(b, -0.55f, 0.55f, h.deck, h.shell - 0.1f, z0, z0 + 0.2f, P::black);
        for (float x : {-0.85f, 0.85f})
            b.cylinder(MeshPose({x, floor + 0.22f, end * (L * 0.5f - 0.1f)}, kAlongZ), 0.16f, 0.2f, P::buffer, 8);
        pair(b, W * 0.3f, W * 0.3f + 0.18f, h.belt, h.belt + 0.18f, end * front - 0.02f, end * front + 0.02f,
             end > 0.f ? P::shade(P::steel, 0.8f) : P::tailLamp);
    }
    // Bolsters over the bogies (TrainArt draws the bogies and their wheels).
    const float r = m.wheelRadius;
    for (float zc : {-L * 0.5f + m.coachWheelInset, L * 0.5f - m.coachWheelInset})
        box(b, -0.95f, 0.95f, r * 0.6f, floor, zc - 0.3f, zc + 0.3f, P::underframe);
}

void CoachArt::doorLeaf(MeshBuilder& b, const LocomotiveModel& m, float floor, float doorY) {
    const float W = m.coachSize.x;
    const float hw = W * 0.5f - 0.03f;
    const Heights h = heightsOf(m, floor);
    const Color body = colourOf(m.coachColour);
    // The door object stands at x = -W/2; the leaf lies just outside the shell.
    const float x = -hw - 0.015f + W * 0.5f;
    const float y0 = h.deck + 0.05f - doorY, y1 = h.shell - 0.3f - doorY;
    b.box(MeshPose({x, (y0 + y1) * 0.5f, 0.f}), {0.03f, y1 - y0, kDoorWidth}, P::shade(body, 0.85f));
    b.box(MeshPose({x - 0.012f, h.belt + 0.2f - doorY, 0.f}), {0.01f, 0.8f, kDoorWidth * 0.6f}, P::glass);
    b.box(MeshPose({x - 0.012f, h.belt - doorY, kDoorWidth * 0.5f - 0.08f}), {0.02f, 0.3f, 0.05f}, P::steel);
}

} // namespace ns
