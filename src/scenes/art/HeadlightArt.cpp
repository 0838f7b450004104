#include "scenes/art/HeadlightArt.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/ArtKit.h"

#include <string>

namespace ns {

GameObject& HeadlightArt::fit(Engine& engine, GameObject& body) {
    Vec3 size{3.f, 3.5f, 14.f}, centre{0.f, 2.f, 0.f};
    for (BoxCollider* box : body.getComponents<BoxCollider>())
        if (!box->isTrigger()) {
            size = box->size();
            centre = box->center();
            break;
        }
    const float bottom = centre.y - size.y * 0.5f;
    const float front = centre.z + size.z * 0.5f;
    GameObject& light = engine.createObject(kName, &body);
    light.setTag(kTag);
    light.transform().setLocalPosition({0.f, 0.f, front});
    ArtKit& art = ArtKit::of(engine);
    const float lensX = size.x * 0.5f - 0.45f;
    const MeshRef lenses = art.mesh("headlight.lenses." + std::to_string(int(lensX * 100.f)), [lensX](MeshBuilder& b) {
        for (float x : {-lensX, lensX})
            b.box(MeshPose({x, 0.f, 0.f}), {0.42f, 0.3f, 0.08f}, Color{1.f, 1.f, 0.9f, 1.f});
        b.box(MeshPose({0.f, 0.f, 0.f}), {0.3f, 0.22f, 0.08f}, Color{1.f, 1.f, 0.9f, 1.f});
    });
    ArtKit::attach(engine, light, "Lenses", lenses, art.material("Art/HeadlightLens"), {0.f, bottom + 0.8f, 0.06f});
    const MeshRef pool = art.mesh("headlight.pool", [](MeshBuilder& b) {
        // Brightest near the train, fading out ahead.
        for (int k = 0; k < 4; ++k) {
            const float from = float(k) * kReach / 4.f;
            b.box(MeshPose({0.f, 0.f, from + kReach / 8.f}), {2.4f + 0.4f * float(k), 0.02f, kReach / 4.f},
                  Color{1.f, 0.95f, 0.7f, 0.34f - 0.07f * float(k)});
        }
    });
    GameObject& beam =
        ArtKit::attach(engine, light, "Pool", pool, art.material("Art/HeadlightPool"), {0.f, bottom - 0.48f, 0.2f});
    if (auto* r = beam.getComponent<MeshRenderer>()) r->transparent = true;
    return light;
}

} // namespace ns
