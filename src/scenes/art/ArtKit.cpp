/*
 * Hands out materials and meshes from two per-engine caches and assembles small models from them.
 * Each model gets its geometry from the mesh cache and becomes a scene object through attach, so
 * another car or person of the same look adds objects but no new geometry. The walk and standing
 * tracks find the limbs by the child names that person gives them, so those names have to change
 * in all three places together.
 */
#include "scenes/art/ArtKit.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/ArtPalette.h"

#include <cmath>
#include <cstdlib>

namespace ns {

namespace {

using P = ArtPalette;

// Maps a variant to an index, negatives included: pick(-7, 5) is 2, the same as pick(7, 5). The
// count must not be zero.
std::size_t pick(int variant, std::size_t count) {
    return std::size_t(std::abs(variant)) % count;
}

// Cylinders are built along local Y; these turn them to lie along X or Z.
const Quat kAlongX = Quat::euler(0.f, 0.f, 90.f);
const Quat kAlongZ = Quat::euler(90.f, 0.f, 0.f);

} // namespace

ArtKit& ArtKit::of(Engine& engine) {
    return engine.installed<ArtKit>("ArtKit");
}

bool ArtKit::drawnIn(const Engine& engine) {
    const ArtKit* kit = engine.system<ArtKit>();
    return !kit || kit->drawn;
}

// The name alone is the key: a colour passed for a name already made is ignored, so callers
// sharing a name must agree on it.
MaterialRef ArtKit::material(const std::string& name, Color color) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    return materials_[name] = makeMaterial(name, color);
}

// The builder runs before this returns, and only on a miss, so it may capture locals by reference.
// The key has to carry each choice that changes the geometry, or a second caller gets the first
// one's mesh. A builder that throws leaves no entry behind.
MeshRef ArtKit::mesh(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    MeshBuilder b(key);
    build(b);
    return meshes_[key] = b.build();
}

GameObject& ArtKit::attach(Engine& engine, GameObject& parent, const std::string& name, MeshRef mesh,
                           MaterialRef material, const Vec3& localPosition, const Quat& localRotation) {
    GameObject& o = engine.createObject(name, &parent);
    o.setLayer(parent.layer());
    o.transform().setLocalPosition(localPosition);
    o.transform().setLocalRotation(localRotation);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// ---- signal ----------------------------------------------------------------------------------------------------

ArtKit::Signal ArtKit::signalMast(GameObject& parent, float side) {
    constexpr float kHead = 4.4f; // centre of the lamp head above the ground
    MeshRef mast = mesh("signal.mast", [](MeshBuilder& b) {
        b.box(MeshPose({0.f, 0.15f, 0.f}), {0.7f, 0.3f, 0.7f}, P::concrete);
        b.cylinder(MeshPose({0.f, 2.f, 0.f}), 0.09f, 3.8f, P::mast, 8);
        b.box(MeshPose({0.f, kHead, 0.f}), {0.55f, 1.25f, 0.3f}, P::signBack);
        // A white rim behind the head so it reads against trees and sky.
        b.box(MeshPose({0.f, kHead, 0.03f}), {0.7f, 1.4f, 0.28f}, P::gateWhite);
        for (float y : {0.28f, -0.28f}) {
            // This dark lens stays on the mast. The coloured disc added below sits at z = -0.19,
            // just in front, and hides it while active; switching the lamp off uncovers it.
            b.cylinder(MeshPose({0.f, kHead + y, -0.16f}, kAlongZ), 0.15f, 0.04f, P::lampDark, 10);
            // Visor over each lamp.
            b.box(MeshPose({0.f, kHead + y + 0.17f, -0.28f}), {0.36f, 0.03f, 0.25f}, P::signBack);
        }
        b.box(MeshPose({0.f, 3.4f, -0.15f}), {0.5f, 0.06f, 0.5f}, P::mast); // ladder landing
    });
    // One white disc serves both lamps; the colour comes from each lamp's material.
    MeshRef lamp = mesh("signal.lamp",
                        [](MeshBuilder& b) { b.cylinder(MeshPose({}, kAlongZ), 0.14f, 0.03f, Color::white(), 10); });
    Signal s;
    s.root = &attach(engine(), parent, "SignalMast", mast, material("Art/Signals"), {side, 0.f, 0.f});
    s.redLamp =
        &attach(engine(), *s.root, "RedLamp", lamp, material("Art/LampRed", P::lampRed), {0.f, kHead + 0.28f, -0.19f});
    s.greenLamp = &attach(engine(), *s.root, "GreenLamp", lamp, material("Art/LampGreen", P::lampGreen),
                          {0.f, kHead - 0.28f, -0.19f});
    s.redLamp->setActive(false);
    s.greenLamp->setActive(false);
    return s;
}

// Lights one lamp and darkens the other. A null lamp is skipped, so a default Signal is accepted
// and nothing happens.
void ArtKit::setAspect(const Signal& signal, bool green) {
    if (signal.redLamp) signal.redLamp->setActive(!green);
    if (signal.greenLamp) signal.greenLamp->setActive(green);
}

// ---- car -------------------------------------------------------------------------------------------------------

GameObject& ArtKit::blobShadow(GameObject& parent, float length, float width, const Vec3& centre) {
    MeshRef m;
    if (auto it = meshes_.find("blob.shadow"); it != meshes_.end()) m = it->second;
    if (!m) {
        // A unit disc: dark in the middle, fading to nothing at the rim (per-vertex alpha, so not built from
        // the flat-coloured primitives).
        auto blob = std::make_shared<Mesh>();
        constexpr int kSides = 20;
        // The outer ring has diameter 1, which lets the object's scale be the shadow's real width
        // and length. Entry 0 is the single centre vertex, so the loop over rings starts at 1;
        // with 20 sides that makes 41 vertices.
        const float rings[3] = {0.f, 0.32f, 0.5f};
        const float alpha[3] = {0.5f, 0.42f, 0.f};
        blob->positions.push_back({0.f, 0.f, 0.f});
        blob->colors.push_back(Color(0.f, 0.f, 0.f, alpha[0]));
        for (int r = 1; r < 3; ++r)
            for (int i = 0; i < kSides; ++i) {
                const float a = float(i) * 2.f * 3.14159265f / float(kSides);
                blob->positions.push_back({std::cos(a) * rings[r], 0.f, std::sin(a) * rings[r]});
                blob->colors.push_back(Color(0.f, 0.f, 0.f, alpha[r]));
            }
        blob->normals.assign(blob->positions.size(), Vec3::up());
        blob->uvs.assign(blob->positions.size(), Vec2{});
        // Gives the vertex number of step i on ring r, counted after the centre at 0. The modulo
        // closes the circle: ring(2, 20) is 21, the same as ring(2, 0).
        auto ring = [](int r, int i) { return std::uint32_t(1 + (r - 1) * kSides + (i % kSides)); };
        for (int i = 0; i < kSides; ++i) {
            // Each step adds one triangle at the centre and two between the rings, 60 in all. The
            // corner order makes their cross products point up, like the normals, so keep it when
            // changing the rings.
            blob->indices.insert(blob->indices.end(), {0u, ring(1, i + 1), ring(1, i)});
            blob->indices.insert(blob->indices.end(), {ring(1, i), ring(1, i + 1), ring(2, i + 1)});
            blob->indices.insert(blob->indices.end(), {ring(1, i), ring(2, i + 1), ring(2, i)});
        }
        blob->validate();
        meshes_["blob.shadow"] = blob;
        m = blob;
    }
    GameObject& o = attach(engine(), parent, kBlobName, m, material("Art/BlobShadow"), centre);
    o.transform().setLocalScale({width, 1.f, length});
    auto* r = o.getComponent<MeshRenderer>();
    r->transparent = true;
    r->blobShadow = true;
    r->castShadows = false;
    return o;
}

GameObject& ArtKit::car(GameObject& parent, int variant) {
    const std::size_t v = pick(variant, P::carPaint.size());
    MeshRef m = mesh("car." + std::to_string(v), [v](MeshBuilder& b) {
        const Color paint = P::carPaint[v];
        const float L = kCarLength, W = kCarWidth;
        b.box(MeshPose({0.f, 0.55f, 0.f}), {W, 0.6f, L}, paint);
        b.box(MeshPose({0.f, 0.3f, 0.f}), {W * 0.96f, 0.12f, L * 0.98f}, P::black); // sill
        // Cabin: a trapezoid in side view, glass all round, the roof in the paint colour.
        b.prism(MeshPose({0.f, 0.85f, -0.2f}, Quat::euler(0.f, 90.f, 0.f)),
                {{-1.05f, 0.f}, {1.25f, 0.f}, {0.65f, 0.52f}, {-0.85f, 0.52f}}, W * 0.88f, P::glass);
        b.box(MeshPose({0.f, 1.39f, -0.3f}), {W * 0.86f, 0.05f, 1.45f}, paint);
        for (float x : {-1.f, 1.f}) {
            b.box(MeshPose({x * (W * 0.5f - 0.25f), 0.7f, L * 0.5f + 0.01f}), {0.3f, 0.12f, 0.04f}, P::headlamp);
            b.box(MeshPose({x * (W * 0.5f - 0.2f), 0.7f, -L * 0.5f - 0.01f}), {0.3f, 0.1f, 0.04f}, P::tailLamp);
            // The wheel centres are at height 0.33 with radius 0.33, which puts the tread on the
            // ground plane.
            for (float z : {-1.f, 1.f})
                b.cylinder(MeshPose({x * (W * 0.5f - 0.14f), 0.33f, z * (L * 0.5f - 0.8f)}, kAlongX), 0.33f, 0.24f,
                           P::tyre, 10);
        }
        b.box(MeshPose({0.f, 0.45f, L * 0.5f + 0.03f}), {W * 0.9f, 0.14f, 0.08f}, P::steel); // bumpers
        b.box(MeshPose({0.f, 0.45f, -L * 0.5f - 0.03f}), {W * 0.9f, 0.14f, 0.08f}, P::steel);
    });
    GameObject& body = attach(engine(), parent, "CarBody", m, material("Art/Vehicles"));
    blobShadow(body, kCarLength * 1.15f, kCarWidth * 1.25f, {0.f, 0.03f, 0.f});
    return body;
}

// ---- person ----------------------------------------------------------------------------------------------------

GameObject& ArtKit::person(GameObject& parent, int variant) {
    const std::size_t skin = pick(variant, P::skin.size());
    // Each part steps at its own rate, so that neighbouring variants do not change in lockstep:
    // variant 1 asks for shirt 10, trousers 6 and hair 5, each wrapped to its palette's size.
    const std::size_t shirt = pick(variant * 7 + 3, P::shirt.size());
    const std::size_t legs = pick(variant * 5 + 1, P::trousers.size());
    const std::size_t hair = pick(variant * 3 + 2, P::hair.size());
    MaterialRef mat = material("Art/People");
    const std::string tag =
        std::to_string(skin) + "." + std::to_string(shirt) + "." + std::to_string(legs) + "." + std::to_string(hair);
    // The torso mesh shows all four choices, so its key holds all four. The leg and arm keys name
    // just the colours they use, which lets differently dressed people share them.
    MeshRef torso = mesh("person.torso." + tag, [&](MeshBuilder& b) {
        b.box(MeshPose({0.f, 1.2f, 0.f}), {0.42f, 0.62f, 0.26f}, P::shirt[shirt]);
        b.box(MeshPose({0.f, 0.93f, 0.f}), {0.40f, 0.1f, 0.24f}, P::trousers[legs]);
        b.box(MeshPose({0.f, 1.55f, 0.f}), {0.1f, 0.08f, 0.1f}, P::skin[skin]); // neck
        b.box(MeshPose({0.f, 1.66f, 0.f}), {0.22f, 0.24f, 0.23f}, P::skin[skin]);
        b.box(MeshPose({0.f, 1.79f, -0.02f}), {0.24f, 0.06f, 0.25f}, P::hair[hair]);
        b.box(MeshPose({0.f, 1.70f, -0.11f}), {0.24f, 0.18f, 0.04f}, P::hair[hair]);
    });
    // Limbs hang down from their own origin, so a rotation swings them from the hip or shoulder.
    // The sole is at -0.9 and the leg is attached at 0.9, which puts the foot on the ground.
    MeshRef leg = mesh("person.leg." + std::to_string(legs), [&](MeshBuilder& b) {
        b.box(MeshPose({0.f, -0.42f, 0.f}), {0.16f, 0.84f, 0.19f}, P::trousers[legs]);
        b.box(MeshPose({0.f, -0.85f, 0.04f}), {0.17f, 0.1f, 0.28f}, P::black); // shoe
    });
    MeshRef arm = mesh("person.arm." + std::to_string(shirt) + "." + std::to_string(skin), [&](MeshBuilder& b) {
        b.box(MeshPose({0.f, -0.26f, 0.f}), {0.11f, 0.52f, 0.13f}, P::shirt[shirt]);
        b.box(MeshPose({0.f, -0.58f, 0.f}), {0.09f, 0.12f, 0.1f}, P::skin[skin]);
    });
    GameObject& root = attach(engine(), parent, kPersonName, torso, mat);
    attach(engine(), root, "LegL", leg, mat, {-0.1f, 0.9f, 0.f});
    attach(engine(), root, "LegR", leg, mat, {0.1f, 0.9f, 0.f});
    attach(engine(), root, "ArmL", arm, mat, {-0.28f, 1.48f, 0.f});
    attach(engine(), root, "ArmR", arm, mat, {0.28f, 1.48f, 0.f});
    blobShadow(root, 0.75f, 0.75f, {0.f, 0.03f, 0.f});
    return root;
}

void ArtKit::addWalkCycle(AnimationClip& clip, float seconds, const std::string& personPath) {
    const float t = seconds;
    // Swings from a through 0 to -a and back; the last key repeats the first, so a loop does not
    // jump. With a = 28 and one second, the keys at each quarter are 28, 0, -28, 0, 28. The time
    // must be above zero to keep the keys apart.
    auto swing = [t](float a) {
        return std::vector<AnimationClip::Key>{{0.f, {a, 0.f, 0.f}},
                                               {t * 0.25f, {0.f, 0.f, 0.f}},
                                               {t * 0.5f, {-a, 0.f, 0.f}},
                                               {t * 0.75f, {0.f, 0.f, 0.f}},
                                               {t, {a, 0.f, 0.f}}};
    };
    // An empty path means the limbs are direct children of the animated object, "LegL" instead of
    // "Person/LegL". The bob is then left out, as there is no model child to move.
    const std::string p = personPath.empty() ? std::string{} : personPath + "/";
    clip.eulerAngles(swing(28.f), p + "LegL");
    // Opposite signs make the legs alternate, and each arm swings against the leg on its own side.
    clip.eulerAngles(swing(-28.f), p + "LegR");
    clip.eulerAngles(swing(-22.f), p + "ArmL");
    clip.eulerAngles(swing(22.f), p + "ArmR");
    // A small bob of the whole figure, twice per cycle, as each foot comes down.
    if (!personPath.empty())
        clip.position({{0.f, {0.f, 0.f, 0.f}},
                       {t * 0.25f, {0.f, 0.04f, 0.f}},
                       {t * 0.5f, {0.f, 0.f, 0.f}},
                       {t * 0.75f, {0.f, 0.04f, 0.f}},
                       {t, {0.f, 0.f, 0.f}}},
                      personPath);
}

// Sets single keys at zero on the same tracks the walk cycle writes, so an idle state straightens
// each limb and takes out the bob. A track added to the walk needs its counterpart here.
void ArtKit::addStandingPose(AnimationClip& clip, const std::string& personPath) {
    const std::string p = personPath.empty() ? std::string{} : personPath + "/";
    for (const char* limb : {"LegL", "LegR", "ArmL", "ArmR"})
        clip.eulerAngles({{0.f, {0.f, 0.f, 0.f}}}, p + limb);
    if (!personPath.empty()) clip.position({{0.f, {0.f, 0.f, 0.f}}}, personPath);
}

} // namespace ns
