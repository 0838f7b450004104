// The cab levers of every player locomotive as the prefab builds them on a track: seen by the "DriverCam"
// camera, first under the ray through their own screen point, grabbed through the pointer, and kept out of
// the train's physics.
#include "app/GameSetup.h"
#include "cameras/CamManager.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"
#include "scenes/track/TestRoute.h"
#include "scenes/track/TrackBuilder.h"
#include "scenes/trains/Locomotives.h"
#include "scenes/trains/TrainPrefab.h"
#include "train/AccelLiver.h"
#include "train/Break3D.h"
#include "train/TrainLayers.h"

#include <gtest/gtest.h>

using namespace ns;

namespace {

// One step of simulated time, so the 120 frames of the throttle drag add up to two seconds.
constexpr float kFrame = 1.f / 60.f;

// Members are built in the order they stand here, and destroyed in reverse. The engine must come
// before the systems installed into it, and the geometry before the constructor body lays the
// track and builds the train from it.
struct PlayerTrain {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    TrackGeometry geometry{TrackPose{}, TestRoute::mainLine()};
    TrainController* controller = nullptr;
    PointerInput* input = nullptr;
    TrainPrefab::Result train;

    explicit PlayerTrain(int number) {
        input = &engine.installed<PointerInput>("PointerInput");
        controller = &engine.createObject("GameManager").addComponent<TrainController>();
        TrackBuilder::build(engine, geometry);
        TrainPrefab::Options o;
        // The tests work entirely through train.camRig (its manager and its two levers), so the
        // build has to be asked for the rig.
        o.camRig = true;
        train = TrainPrefab::build(engine, Locomotives::model(number), geometry, geometry.route(), 80.f, o,
                                   &engine.createObject("PlayerTrains"));
        // This frame lets the new components start. The driver view is chosen only afterwards, so
        // that nothing the rig does at its start can replace it.
        engine.frame(kFrame);
        // The driver view, as the end of a stop leaves it.
        controller->CurCamView = CamView::DriveView;
        // SetCam takes no argument, so the wanted view has to be in the controller before the
        // call.
        train.camRig.manager->SetCam();
        engine.frame(kFrame);
    }
};

// The parameter is the locomotive number handed to Locomotives::model, counted from 1.
class EachPlayerLocomotive : public ::testing::TestWithParam<int> {};

} // namespace

// Projects a point on each lever to the screen, then casts a ray back through that same screen
// point. The lever must be the first thing hit, or a click on its picture would land on something
// else.
TEST_P(EachPlayerLocomotive, BothLeversAreInViewAndFirstUnderTheirRay) {
    PlayerTrain t(GetParam());
    GameObject* camObject = t.engine.findWithTag("DriverCam");
    ASSERT_NE(camObject, nullptr);
    const Camera& cam = *camObject->getComponent<Camera>();
    const Screen& screen = Screen::of(t.engine);
    auto& world = *t.engine.system<PhysicsWorld>();
    for (GameObject* lever : {t.train.camRig.throttleLever, t.train.camRig.brakeLever}) {
        ASSERT_NE(lever, nullptr);
        // Fatal, because the next line dereferences the collider.
        ASSERT_NE(lever->getComponent<Collider>(), nullptr) << lever->name();
        EXPECT_TRUE(lever->getComponent<Collider>()->isTrigger()) << lever->name();
        // Out of the train's physics: its layer meets neither the train's bodies nor the track-side triggers.
        EXPECT_FALSE(world.layersCollide(lever->layer(), TrainLayers::kTrain)) << lever->name();
        EXPECT_FALSE(world.layersCollide(lever->layer(), TrainLayers::kDefault)) << lever->name();

        // The point lies 0.15 up the lever in its own frame, so it follows the lever's placing and
        // tilt.
        const Vec3 p = cam.worldToScreenPoint(lever->transform().transformPoint({0.f, 0.15f, 0.f}));
        // The depth has to be checked as well: a point behind the camera can still project to x
        // and y inside the screen.
        EXPECT_GT(p.z, cam.nearClipPlane) << lever->name();
        EXPECT_GT(p.x, 0.f) << lever->name();
        EXPECT_LT(p.x, float(screen.width())) << lever->name();
        EXPECT_GT(p.y, 0.f) << lever->name();
        EXPECT_LT(p.y, float(screen.height())) << lever->name();
        const auto hit = world.raycast(cam.screenPointToRay({p.x, p.y}));
        ASSERT_TRUE(hit.has_value()) << lever->name();
        // Compares object addresses, so the collider has to sit on the lever object itself; a hit
        // on a child's collider would fail.
        EXPECT_EQ(&hit->collider->gameObject(), lever)
            << lever->name() << " is hidden behind " << hit->collider->gameObject().name();
    }
    EXPECT_EQ(t.train.camRig.throttleLever->name(), CamRigPrefab::kThrottleLeverName);
    EXPECT_EQ(t.train.camRig.brakeLever->name(), CamRigPrefab::kBrakeLeverName);
    EXPECT_NE(t.train.camRig.throttleLever->getComponent<AccelLiver>(), nullptr);
    EXPECT_NE(t.train.camRig.brakeLever->getComponent<Break3D>(), nullptr);
}

TEST_P(EachPlayerLocomotive, LeversWorkThroughThePointer) {
    PlayerTrain t(GetParam());
    const Camera& cam = *t.engine.findWithTag("DriverCam")->getComponent<Camera>();
    // Projects the lever's position at the time of the call, so each grab uses where the lever
    // stands at that moment.
    auto screenPointOf = [&](const GameObject& lever) {
        const Vec3 p = cam.worldToScreenPoint(lever.transform().transformPoint({0.f, 0.15f, 0.f}));
        return Vec2{p.x, p.y};
    };
    auto& throttle = *t.train.camRig.throttleLever->getComponent<AccelLiver>();
    const Vec2 grab = screenPointOf(*t.train.camRig.throttleLever);
    t.input->mouseDown(0, grab);
    // A frame between press and move lets the press be handled at the grab point, before the
    // pointer has left it.
    t.engine.frame(kFrame);
    // The drag is a tenth of the screen height, so it scales with the screen: on one 720 pixels
    // high it would be 72 pixels.
    t.input->mouseMove({grab.x, grab.y + 0.1f * float(Screen::of(t.engine).height())});
    for (int i = 0; i < 120; ++i)
        t.engine.frame(kFrame);
    // Still dragging after two seconds without further movement: the grab lasts until the button
    // is let go.
    EXPECT_TRUE(throttle.dragging);
    EXPECT_GT(t.controller->Accel, 0.15f);
    t.input->mouseUp(0, grab);
    t.engine.frame(kFrame);

    t.input->mouseDown(0, screenPointOf(*t.train.camRig.brakeLever));
    t.engine.frame(kFrame);
    EXPECT_TRUE(t.controller->Breaking);
    // One frame of braking is enough to take away the throttle that the drag has just built up.
    EXPECT_FLOAT_EQ(t.controller->Accel, 0.f);
    // The release comes at the screen corner, away from the lever, and must still end the braking.
    t.input->mouseUp(0, {0.f, 0.f});
    t.engine.frame(kFrame);
    EXPECT_FALSE(t.controller->Breaking);
}

// Range leaves out its end, hence the + 1: locomotives 1 to kCount each run both tests, under
// names such as Loco1.
INSTANTIATE_TEST_SUITE_P(CabLevers, EachPlayerLocomotive, ::testing::Range(1, Locomotives::kCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Loco" + std::to_string(info.param); });
