// The kit's shared models: a signal shows one lamp at a time, a walking person swings its own limbs, models
// are shared per look and never bring a collider; rain and snow fall round the camera.
#include "scenes/art/ArtKit.h"
#include "app/GameSetup.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/WeatherParticles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ns;

namespace {

// The model's own bounds: the blob shadow lying on the ground round it is no part of its shape.
Bounds worldBoundsOf(GameObject& o) {
    // The box starts inside out so the first vertex sets both corners. If no mesh is left to
    // measure, it comes back inverted, min at 1e9 and max at -1e9.
    Bounds b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (MeshRenderer* r : o.getComponentsInChildren<MeshRenderer>()) {
        if (r->blobShadow) continue;
        for (const Vec3& p : r->mesh->positions) {
            // Every vertex goes to world space on its own, so a turned part adds only its true
            // extent, not that of a turned box.
            Vec3 w = r->gameObject().transform().transformPoint(p);
            b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
            b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
        }
    }
    return b;
}

} // namespace

TEST(ArtKit, SignalLightsOneLampAtATime) {
    Engine engine;
    // Declared after the engine, so it is destroyed before it; keep that order in every test here.
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    GameObject& place = engine.createObject("Signal");
    ArtKit::Signal s = ArtKit::of(engine).signalMast(place, 3.f);
    ASSERT_TRUE(s.redLamp && s.greenLamp);
    // A new mast has both lamps off until the first setAspect. Both lamps are checked after each
    // call, which catches one left lit from the aspect before.
    EXPECT_FALSE(s.redLamp->activeSelf());
    EXPECT_FALSE(s.greenLamp->activeSelf());
    ArtKit::setAspect(s, false);
    EXPECT_TRUE(s.redLamp->activeSelf());
    EXPECT_FALSE(s.greenLamp->activeSelf());
    ArtKit::setAspect(s, true);
    EXPECT_FALSE(s.redLamp->activeSelf());
    EXPECT_TRUE(s.greenLamp->activeSelf());
    // The red lamp above the green, both facing an approaching train (the -Z side of the mast).
    const Vec3 red = s.redLamp->transform().position(), green = s.greenLamp->transform().position();
    EXPECT_GT(red.y, green.y);
    EXPECT_LT(red.z, 0.f);
    EXPECT_NEAR(s.root->transform().position().x, 3.f, 1e-5f);
    EXPECT_NE(s.redLamp->getComponent<MeshRenderer>()->material->color,
              s.greenLamp->getComponent<MeshRenderer>()->material->color);
}

TEST(ArtKit, ModelsAreSharedPerLookAndCarryNoCollider) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ArtKit& kit = ArtKit::of(engine);
    GameObject& a = engine.createObject("A");
    GameObject& b = engine.createObject("B");
    GameObject& c = engine.createObject("C");
    kit.car(a, 1);
    // Number 7 must give the very look of number 1, while number 2 must give another.
    kit.car(b, 1 + 6);
    kit.car(c, 2);
    // This compares which mesh object is used, not its contents: two equal copies would fail,
    // since the point is sharing. The object must already hold a model, as front() on an empty
    // list is undefined.
    auto meshOf = [](GameObject& o) { return o.getComponentsInChildren<MeshRenderer>().front()->mesh; };
    EXPECT_EQ(meshOf(a), meshOf(b));
    EXPECT_NE(meshOf(a), meshOf(c));
    // The person and the mast join objects that already hold cars, so the loop below covers all
    // three kinds of model.
    kit.person(a, 3);
    kit.signalMast(b);
    for (GameObject* o : {&a, &b, &c}) {
        EXPECT_TRUE(o->getComponentsInChildren<Collider>().empty()) << o->name();
        for (MeshRenderer* r : o->getComponentsInChildren<MeshRenderer>()) {
            ASSERT_TRUE(r->mesh && r->material) << r->gameObject().name();
            EXPECT_NO_THROW(r->mesh->validate());
        }
    }
}

TEST(ArtKit, CarAndPersonStandOnTheirOrigin) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ArtKit& kit = ArtKit::of(engine);
    GameObject& road = engine.createObject("Road");
    Bounds car = worldBoundsOf(kit.car(road, 0));
    EXPECT_NEAR(car.min.y, 0.f, 0.02f);
    EXPECT_NEAR(car.size().z, ArtKit::kCarLength, 0.2f);
    EXPECT_NEAR(car.size().x, ArtKit::kCarWidth, 0.1f);
    GameObject& platform = engine.createObject("Platform");
    Bounds person = worldBoundsOf(kit.person(platform, 5));
    EXPECT_NEAR(person.min.y, 0.f, 0.02f);
    EXPECT_NEAR(person.max.y, ArtKit::kPersonHeight, 0.1f);
    // Each stands over a blob shadow at its feet, drawn only where the renderer draws no shadows.
    for (GameObject* model : {&road, &platform}) {
        int blobs = 0;
        for (MeshRenderer* r : model->getComponentsInChildren<MeshRenderer>())
            if (r->blobShadow) {
                ++blobs;
                EXPECT_TRUE(r->transparent);
                EXPECT_FALSE(r->castShadows);
                // Anything from 0.02 to 0.04 passes: just above the ground at y = 0, not in the
                // same plane.
                EXPECT_NEAR(r->gameObject().transform().position().y, 0.03f, 0.01f);
            }
        EXPECT_EQ(blobs, 1) << model->name();
    }
}

TEST(ArtKit, WalkCycleSwingsTheLegsOfThePersonUnderTheAnimator) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto c = std::make_shared<AnimatorController>("Walker");
    c->addBool("Walking");
    ArtKit::addStandingPose(c->addState("Idle", 1.f, true).clip);
    ArtKit::addWalkCycle(c->addState("Walk", 1.f, true).clip, 1.f);
    c->addTransition("Idle", "Walk").ifTrue("Walking");
    c->addTransition("Walk", "Idle").ifFalse("Walking");
    GameObject& walker = engine.createObject("Walker");
    GameObject& model = ArtKit::of(engine).person(walker, 0);
    auto& anim = walker.addComponent<Animator>(c);
    Transform* legL = model.transform().find("LegL");
    Transform* legR = model.transform().find("LegR");
    ASSERT_TRUE(legL && legR);
    anim.setBool("Walking", true);
    // The zero step lets the animator act on the new bool before any time passes, so the half
    // second that follows is spent walking.
    anim.step(0.f);
    anim.step(0.5f);
    const float l = legL->localRotation().eulerAngles().x, r = legR->localRotation().eulerAngles().x;
    // Euler angles can come back as 0 to 360, so 330 is read as -30. Without this a leg swung back
    // would look positive, and the sign test below could not tell the legs apart.
    auto signedAngle = [](float a) { return a > 180.f ? a - 360.f : a; };
    EXPECT_GT(std::fabs(signedAngle(l)), 20.f);
    // The product is negative only when one leg is forward and the other back: 30 and -30 give
    // -900.
    EXPECT_LT(signedAngle(l) * signedAngle(r), 0.f) << "legs swing opposite ways";
    anim.setBool("Walking", false);
    anim.step(0.1f);
    // The standing pose must bring the leg back to zero, and within the 0.1 s just stepped, so a
    // slower blend out of the walk would fail here.
    EXPECT_NEAR(signedAngle(legL->localRotation().eulerAngles().x), 0.f, 1e-3f);
}

TEST(WeatherParticles, FallRoundTheDrawingCameraAndWrap) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    GameObject& cam = engine.createObject("Cam");
    cam.addComponent<Camera>();
    cam.transform().setPosition({10.f, 5.f, -20.f});
    GameObject& rain = engine.createObject("Rain");
    WeatherParticles& p = WeatherParticles::add(engine, rain, false);
    Transform& t = p.gameObject().transform();
    engine.frame(0.1f);
    // The starting height is read after one frame, once the particles have been placed round the
    // camera; the next frame must bring them lower.
    const float first = t.position().y;
    EXPECT_NEAR(t.position().x, 10.f, 1e-4f);
    EXPECT_NEAR(t.position().z, -20.f, 1e-4f);
    engine.frame(0.1f);
    EXPECT_LT(t.position().y, first) << "it falls";
    // Twenty seconds of falling. Without the wrap a steady fall would in the end leave the band
    // checked below. With a height of 20, for example, the block's y must stay between -5 and -25
    // for this eye at 5.
    for (int i = 0; i < 200; ++i) {
        engine.frame(0.1f);
        // The eye always stays between the lower block's top quarter and the upper block.
        const float below = 5.f - t.position().y;
        EXPECT_GE(below, p.height * 0.5f - 1e-3f);
        EXPECT_LE(below, p.height * 1.5f + 1e-3f);
    }
    // The camera jumps 40 m in x, and a single frame must take up the whole jump, with no easing.
    cam.transform().setPosition({-30.f, 2.f, 40.f});
    engine.frame(0.1f);
    EXPECT_NEAR(t.position().x, -30.f, 1e-4f) << "it rides with the camera";
    EXPECT_TRUE(p.gameObject().getComponentsInChildren<Collider>().empty());
}
