/*
 * Builds the board once as a named mesh of stacked boxes and hangs it on the parent as a child
 * called kName.
 */
#include "scenes/art/StopMarkerArt.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "scenes/art/ArtKit.h"

namespace ns {

GameObject& StopMarkerArt::build(Engine& engine, GameObject& parent) {
    ArtKit& art = ArtKit::of(engine);
    const MeshRef mesh = art.mesh("stopmarker", [](MeshBuilder& b) {
        const Color yellow{1.f, 0.82f, 0.1f, 1.f}, black{0.05f, 0.05f, 0.05f, 1.f};
        // The post runs from 0 to 2.1, ending behind the board, whose lower edge is at 1.99.
        b.box(MeshPose({0.f, kBoardHeight * 0.5f - 0.3f, 0.f}), {0.1f, kBoardHeight - 0.6f, 0.1f},
              Color{0.35f, 0.35f, 0.38f, 1.f});
        // The face toward the train (-Z): yellow with a black band across and a black rim.
        b.box(MeshPose({0.f, kBoardHeight, 0.f}), {1.42f, 1.42f, 0.06f}, black);
        // Front faces step out from -0.03 to -0.06 to -0.085, so no two coincide.
        b.box(MeshPose({0.f, kBoardHeight, -0.04f}), {1.3f, 1.3f, 0.04f}, yellow);
        b.box(MeshPose({0.f, kBoardHeight, -0.07f}), {1.3f, 0.32f, 0.03f}, black);
    });
    return ArtKit::attach(engine, parent, kName, mesh, art.material("Art/StopMarker"));
}

} // namespace ns
