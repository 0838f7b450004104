#include "scenes/art/WeatherParticles.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/ArtKit.h"
#include "scenes/art/ArtPalette.h"

#include <cmath>
#include <random>

namespace ns {

namespace {

constexpr float kWidth = 50.f;

// A rain streak: three long faces round a thin vertical line, no ends (a streak is never seen end on), in
// half the vertices of a box.
void streak(MeshBuilder& b, const Vec3& centre) {
    constexpr float kRadius = 0.0087f, kHalfLength = 0.275f;
    constexpr float kPi = 3.14159265f;
    const Color colour{0.75f, 0.8f, 0.88f};
    Vec3 around[3];
    for (int k = 0; k < 3; ++k) {
        const float a = 2.f * kPi * float(k) / 3.f;
        around[k] = centre + Vec3{kRadius * std::cos(a), 0.f, kRadius * std::sin(a)};
    }
    const Vec3 up{0.f, kHalfLength, 0.f};
    for (int k = 0; k < 3; ++k) {
        const Vec3& from = around[k];
        const Vec3& to = around[(k + 1) % 3];
        const Vec3 face[4] = {from - up, from + up, to + up, to - up}; // facing out
        b.polygon(face, 4, colour);
    }
}

MeshRef block(ArtKit& kit, bool snow, float height) {
    return kit.mesh(snow ? "weather.snow" : "weather.rain", [snow, height](MeshBuilder& b) {
        std::minstd_rand rng(snow ? 7u : 11u);
        std::uniform_real_distribution<float> across(-kWidth * 0.5f, kWidth * 0.5f), up(0.f, height);
        const int n = snow ? 700 : 900;
        for (int i = 0; i < n; ++i) {
            const Vec3 p{across(rng), up(rng), across(rng)};
            if (snow)
                // Small soft flakes of several sizes, white whatever the light (the material gives off some).
                b.sphere(MeshPose(p, Quat::euler(p.x * 40.f, p.z * 40.f, 0.f)), 0.025f + 0.03f * up(rng) / height,
                         Color(1.f, 1.f, 1.f, 0.85f), 2, 4);
            else
                streak(b, p);
        }
    });
}

} // namespace

WeatherParticles& WeatherParticles::add(Engine& engine, GameObject& parent, bool snow) {
    ArtKit& kit = ArtKit::of(engine);
    GameObject& root = engine.createObject(snow ? "SnowFall" : "RainFall", &parent);
    auto& p = root.addComponent<WeatherParticles>();
    p.fallSpeed = snow ? 1.5f : 14.f;
    MeshRef mesh = block(kit, snow, p.height);
    MaterialRef mat = kit.material(snow ? "Art/Snowflakes" : "Art/Weather");
    if (snow) mat->emission = Color(0.55f, 0.56f, 0.6f, 1.f);
    for (int i = 0; i < 2; ++i) {
        GameObject& half =
            ArtKit::attach(engine, root, i == 0 ? "Lower" : "Upper", mesh, mat, {0.f, i == 0 ? 0.f : p.height, 0.f});
        auto* r = half.getComponent<MeshRenderer>();
        r->castShadows = false;
        r->transparent = snow;
    }
    return p;
}

void WeatherParticles::lateUpdate() {
    // Round the camera that draws last (the one on top), from a little below it to well above.
    const Camera* cam = nullptr;
    for (const Camera* c : Camera::allCameras(engine()))
        if (c->enabled() && c->gameObject().activeInHierarchy() && (!cam || c->depth >= cam->depth)) cam = c;
    if (!cam) return;
    fallen_ = std::fmod(fallen_ + fallSpeed * engine().time().deltaTime(), height);
    const Vec3 eye = cam->gameObject().transform().position();
    // The two blocks cover from half a block below the eye to half above it whatever the fall has reached.
    gameObject().transform().setPosition({eye.x, eye.y - height * 0.5f - fallen_, eye.z});
    gameObject().transform().setRotation(Quat::identity());
}

} // namespace ns
