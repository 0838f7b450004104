/*
 * Builds the camera rig on a bare train root and locomotive and checks its wiring, its opening
 * flight and its refusal of bad options. The build returns a result whose manager, paths, driver
 * and action camera are compared with what the manager itself holds. The first engine frame starts
 * the flight, so the wiring is checked before any frame has run. Bad options must be refused with
 * an exception before the root gets a manager.
 */
#include "scenes/trains/CamRigPrefab.h"
#include "app/GameSetup.h"

#include "cameras/CamManager.h"
#include "level/CamView.h"
#include "platform/campath/CameraPathAnimator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The engine is declared first because the systems and both objects are made from it. No frame is
// run here, so a test sees the rig as built and decides itself when the flight starts.
struct Rig {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::GameObject& root = engine.createObject("Train1");
    ns::GameObject& loco = engine.createObject("Locomotive", &root);
    ns::CamRigPrefab::Result rig;

    Rig() {
        // Away from the origin, so a position in the locomotive's frame cannot pass for a world
        // position.
        loco.transform().setPosition({0.f, 0.f, 100.f});
        ns::CamRigPrefab::Options o;
        o.locomotive = &loco;
        o.trainLength = 60.f;
        rig = ns::CamRigPrefab::buildCamRig(engine, root, o);
    }
};

} // namespace

TEST(CamRigPrefab, WiresFiveViewsTheActionCameraAndBothPathsIntoTheManager) {
    Rig r;
    ns::CamManager& m = *r.rig.manager;
    EXPECT_EQ(r.root.getComponent<ns::CamManager>(), &m);
    // Fatal, because the loop below indexes five entries.
    ASSERT_EQ(m.AllCams.size(), 5u);
    // The order matters as well as the names: the manager holds its views by index, and the
    // driver's-seat camera is expected at index 3.
    const char* names[5] = {"EndCam", "cabinView", "TrackView", "DriveView", "FreeOrbit"};
    for (std::size_t i = 0; i < 5; ++i) {
        ns::GameObject* view = m.AllCams[i].get();
        ASSERT_NE(view, nullptr) << i;
        EXPECT_EQ(view->name(), names[i]);
        EXPECT_NE(view->getComponent<ns::Camera>(), nullptr) << names[i];
        EXPECT_EQ(&view->transform().parent()->gameObject(), &r.loco) << names[i];
    }
    // The cab levers pick through the driver's-seat camera.
    EXPECT_EQ(r.engine.findWithTag("DriverCam"), m.AllCams[3].get());

    ns::GameObject* action = m.ActionCam.get();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->name(), "ActionCamera"); // the save-point restart hides it by this name
    // Inactive only until the first frame, when the intro flight switches it on.
    EXPECT_FALSE(action->activeSelf());
    EXPECT_GT(action->getComponent<ns::Camera>()->depth, m.AllCams[0].get()->getComponent<ns::Camera>()->depth);
    for (std::size_t i = 0; i < 2; ++i) {
        ns::CameraPathAnimator* path = m.actionPath(i);
        ASSERT_EQ(path, r.rig.paths[i]);
        // Both paths move the one action camera, so they share its transform.
        EXPECT_EQ(path->target(), m.ActionCam.get());
    }
    EXPECT_EQ(m.Engine.get(), &r.loco);
    EXPECT_EQ(m.Driver.get(), r.rig.driver);
}

TEST(CamRigPrefab, IntroFlightRidesWithTheLocomotive) {
    Rig r;
    r.engine.frame(1.f / 60.f);
    ns::GameObject& action = *r.rig.actionCamera;
    EXPECT_TRUE(action.activeSelf());
    EXPECT_TRUE(action.getComponent<ns::Camera>()->enabled());
    EXPECT_TRUE(r.rig.paths[0]->isPlaying());

    // The train moves on during the flight; the path is in the locomotive's frame, so the shot follows.
    r.loco.transform().setPosition({0.f, 0.f, 300.f});
    // 420 frames are seven seconds, which must outlast the flight for the camera to be at the
    // path's end.
    for (int i = 0; i < 7 * 60; ++i)
        r.engine.frame(1.f / 60.f);
    EXPECT_FALSE(r.rig.paths[0]->isPlaying());
    const ns::CameraPath& path = r.rig.paths[0]->path();
    // The path's end is turned into world space after the move. A path fixed in the world at the
    // start would miss it by the 200 units the locomotive has moved.
    const ns::Vec3 end = r.loco.transform().transformPoint(path.segments().back().end);
    const ns::Vec3 at = action.transform().position();
    EXPECT_NEAR(at.x, end.x, 1e-3f);
    EXPECT_NEAR(at.y, end.y, 1e-3f);
    EXPECT_NEAR(at.z, end.z, 1e-3f);
    // Looking at the locomotive.
    const ns::Vec3 look = (r.loco.transform().position() - at).normalized();
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(ns::Vec3::dot(action.transform().forward(), look), 0.999f);
}

TEST(CamRigPrefab, RejectsOptionsThatCannotMakeARig) {
    struct Case {
        // Used both as the label of a failure and as the text the exception's message must
        // contain, so it has to match the option's name.
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*bend)(ns::CamRigPrefab::Options&);
    };
    const Case cases[] = {
        {"bodySize.x", [](ns::CamRigPrefab::Options& o) { o.bodySize.x = 0.f; }},
        {"bodySize.z", [](ns::CamRigPrefab::Options& o) { o.bodySize.z = -2.f; }},
        {"pickupSeconds", [](ns::CamRigPrefab::Options& o) { o.pickupSeconds = 0.f; }},
        {"dropSeconds", [](ns::CamRigPrefab::Options& o) { o.dropSeconds = std::numeric_limits<float>::infinity(); }},
        {"trainLength", [](ns::CamRigPrefab::Options& o) { o.trainLength = 5.f; }},
    };
    for (const Case& c : cases) {
        ns::Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        ns::GameObject& root = engine.createObject("Train1");
        ns::CamRigPrefab::Options o;
        // Exactly one field is bent per case, in a fresh engine, so a refusal can be traced to
        // that field.
        c.bend(o);
        try {
            ns::CamRigPrefab::buildCamRig(engine, root, o);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << c.what << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
        // A refused build must not leave a manager behind on the root.
        EXPECT_EQ(root.getComponent<ns::CamManager>(), nullptr) << c.what;
    }
}
