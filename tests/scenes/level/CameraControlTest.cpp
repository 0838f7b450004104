// Camera control in the shipped "Level1": the HUD and the train's camera rig as the level builds them, a
// finger played through PointerInput and the EventSystem before each frame.
#include "app/GameSetup.h"
#include "cameras/CamManager.h"
#include "cameras/LookAt.h"
#include "cameras/MouseorbitImproved.h"
#include "cameras/SmoothMouseLook.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "scenes/level/LevelScenes.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

using ns::CamView;
using ns::Quat;
using ns::Vec2;
using ns::Vec3;

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

// Each test gets its own engine and a freshly loaded level. Members initialise in declaration
// order, so `systems` has to stay below `engine` and above the three references, which look up
// what the install put in.
struct Level1Cameras : ::testing::Test {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::Screen& screen = engine.installed<ns::Screen>("Screen");
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    ns::EventSystem& events = engine.installed<ns::EventSystem>("EventSystem");
    float dt = 1.f / 60.f;
    // Right of the centre, between the HUD's top row and its bottom controls: nothing of the HUD is there.
    const Vec2 sky{900.f, 560.f};

    // The level runs for 1.5 s, 90 frames at 1/60 s, before the test body starts, so no test sees
    // the first frames after loading.
    Level1Cameras() {
        ns::LevelScenes::registerLevels(engine, kLevels);
        engine.scenes().loadScene("Level1");
        frames(1.5f);
    }

    void frames(float seconds) {
        // The added half rounds to the nearest frame: 0.1 s is 6 frames, and a quotient landing
        // just under 6 would otherwise be cut to 5.
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i)
            engine.frame(dt);
    }
    // Throws because GoogleTest's ASSERT macros cannot be used in a function that returns a value;
    // the exception still fails the test.
    ns::TrainController& ctrl() {
        if (!ns::TrainController::instance) throw std::runtime_error("no level controller");
        return *ns::TrainController::instance;
    }
    // Looked up on every call, since StartFromSavePoint puts another train in place; a reference
    // kept from before that call still means the old one.
    ns::GameObject& trainRoot() { return *ctrl().TrainOnTrack.get(); }
    // The enum's value is the index into AllCams, so the order of the views and that of the rig's
    // cameras must agree.
    ns::GameObject& viewCamera(CamView v) {
        return *trainRoot().getComponent<ns::CamManager>()->AllCams[static_cast<std::size_t>(v)].get();
    }
    // The view `v` with the driving controls handed over, as at the end of a stop: the HUD slider outside
    // the driver's view, the cab levers in it.
    void show(CamView v) {
        // The view is set first so that FinishAction hands over the controls with the new view
        // already current; the frame then lets the components act on it.
        ctrl().CurCamView = v;
        ctrl().FinishAction();
        engine.frame(dt);
    }
    Vec2 onScreen(ns::GameObject& cam, ns::GameObject& o) {
        const Vec3 p =
            cam.getComponent<ns::Camera>()->worldToScreenPoint(o.transform().transformPoint({0.f, 0.15f, 0.f}));
        return {p.x, p.y};
    }
    Vec2 sliderCentre() {
        ns::GameObject* slider = engine.find("AccelSlider");
        if (!slider) throw std::runtime_error("no AccelSlider");
        return slider->getComponent<ns::RectTransform>()->screenRect().center();
    }
    // One finger from `from`, `steps` frames moving by `step`, then lifted.
    void drag(Vec2 from, Vec2 step, int steps) {
        // Press, moves and lift each get a frame of their own, so a drag takes `steps` + 2 frames.
        // From (900, 560), 20 steps of (-9, 4) lift at (720, 640).
        input.touchBegan(0, from);
        engine.frame(dt);
        for (int i = 0; i < steps; ++i) {
            from = from + step;
            input.touchMoved(0, from);
            engine.frame(dt);
        }
        input.touchEnded(0, from);
        engine.frame(dt);
    }
};

TEST_F(Level1Cameras, TheOrbitStartsBehindAndAboveTheLocomotive) {
    show(CamView::FreeOrbit);
    ns::GameObject& cam = viewCamera(CamView::FreeOrbit);
    auto* orbit = cam.getComponent<ns::MouseorbitImproved>();
    ASSERT_NE(orbit, nullptr);
    ns::GameObject* target = orbit->target.get();
    ASSERT_NE(target, nullptr);
    ns::Rigidbody* body = ctrl().Scon->engineRb;
    const Vec3 from = cam.transform().position() - target->transform().position();
    EXPECT_NEAR(from.magnitude(), orbit->distance, 1e-3f);
    // More than half the orbit distance must lie behind the locomotive, which puts the camera over
    // 120 degrees away from its forward direction.
    EXPECT_LT(Vec3::dot(from, body->transform().forward()), -0.5f * orbit->distance);
    EXPECT_GT(from.y, 0.f);
    // A dot product of 0.9999 allows an aiming error of about 0.8 degrees.
    EXPECT_GT(Vec3::dot(cam.transform().forward(), (-from).normalized()), 0.9999f);
}

TEST_F(Level1Cameras, AfterADragTheOrbitYawGlidesLosingSixPercentAFrameWhilePitchStops) {
    show(CamView::FreeOrbit);
    auto* orbit = viewCamera(CamView::FreeOrbit).getComponent<ns::MouseorbitImproved>();
    // Were a HUD element under this point, the finger could land on it and the drag would say
    // nothing about the orbit.
    ASSERT_EQ(events.raycast(sky), nullptr);
    const float x0 = orbit->x, y0 = orbit->y;
    drag(sky, {-9.f, 4.f}, 20);
    EXPECT_FALSE(orbit->Scroller);
    // The drag must really have turned both axes: with no yaw there is no glide to measure, and a
    // pitch that never moved would pass as one that stopped.
    ASSERT_GT(std::fabs(orbit->x - x0), 1.f);
    ASSERT_GT(std::fabs(orbit->y - y0), 0.1f);

    const float pitch = orbit->y;
    std::vector<float> yaw{orbit->x};
    for (int i = 0; i < 12; ++i) {
        engine.frame(dt);
        yaw.push_back(orbit->x);
        EXPECT_EQ(orbit->y, pitch);
    }
    // A ratio compares two successive steps and so needs three samples, hence the start at 2.
    // After a step of 1 the next ones are 0.94 and 0.8836.
    for (std::size_t i = 2; i < yaw.size(); ++i)
        EXPECT_NEAR((yaw[i] - yaw[i - 1]) / (yaw[i - 1] - yaw[i - 2]), 0.94f, 1e-3f) << "frame " << i;
}

TEST_F(Level1Cameras, ADragFromTheThrottleSliderLeavesTheOrbitAloneOneOnTheSkySwingsIt) {
    show(CamView::FreeOrbit);
    auto* orbit = viewCamera(CamView::FreeOrbit).getComponent<ns::MouseorbitImproved>();
    const float x0 = orbit->x, y0 = orbit->y;
    // Up along the slider, staying on it.
    drag(sliderCentre() - Vec2{0.f, 100.f}, {0.f, 10.f}, 20);
    // Shows that the slider took the finger; without it, a drag that missed everything would also
    // leave the orbit unchanged.
    EXPECT_GT(ctrl().Accel, 0.f);
    EXPECT_EQ(orbit->x, x0);
    EXPECT_EQ(orbit->y, y0);
    EXPECT_FALSE(ns::TrainController::mouseOverUI);

    // This drag is purely vertical, so only the pitch is expected to change.
    drag(sky, {0.f, 10.f}, 20);
    EXPECT_NE(orbit->y, y0);
}

TEST_F(Level1Cameras, ADragFromTheThrottleLeverLeavesTheDriversViewAloneOneOnTheSkyTurnsIt) {
    show(CamView::DriveView);
    ns::GameObject& cam = viewCamera(CamView::DriveView);
    auto* look = cam.getComponent<ns::SmoothMouseLook>();
    ASSERT_NE(look, nullptr);
    const Quat rest = cam.transform().localRotation();

    ns::GameObject* lever = nullptr;
    // The name alone does not settle it: the lever has to be active in the current view, and the
    // last match is kept.
    for (ns::GameObject* o : engine.objects())
        if (o->name() == "AccelLiver" && o->activeInHierarchy()) lever = o;
    ASSERT_NE(lever, nullptr);
    Vec2 p = onScreen(cam, *lever);
    input.touchBegan(0, p);
    engine.frame(dt);
    for (int i = 0; i < 20; ++i) {
        p = p + Vec2{0.f, 10.f};
        input.touchMoved(0, p);
        engine.frame(dt);
        // Checked in every frame while the finger is down, because a view that turned and sprang
        // back on the lift would go unnoticed afterwards.
        EXPECT_LT(Quat::angle(cam.transform().localRotation(), rest), 0.01f) << "frame " << i;
    }
    EXPECT_GT(ctrl().Accel, 0.f);
    input.touchEnded(0, p);
    engine.frame(dt);

    // On the sky: the head turns while the finger is down and comes back to the levers when it lifts.
    ASSERT_EQ(events.raycast(sky), nullptr);
    // Played by hand instead of through drag(), which lifts the finger before returning; the
    // turned view has to be measured while it is still held.
    input.touchBegan(0, sky);
    engine.frame(dt);
    p = sky;
    for (int i = 0; i < 20; ++i) {
        p = p + Vec2{-8.f, 0.f};
        input.touchMoved(0, p);
        engine.frame(dt);
    }
    EXPECT_GT(Quat::angle(cam.transform().localRotation(), rest), 5.f);
    // The finger moved left, and the view direction must swing towards smaller x in the camera's
    // parent space; the angle above has no sign.
    EXPECT_LT((cam.transform().localRotation() * Vec3::forward()).x, (rest * Vec3::forward()).x);
    input.touchEnded(0, p);
    engine.frame(dt);
    EXPECT_LT(Quat::angle(cam.transform().localRotation(), rest), 1e-3f);
}

TEST_F(Level1Cameras, LookAtAimsAtTheDrivenLocomotive) {
    ns::GameObject& watcher = engine.createObject("Watcher");
    watcher.transform().setPosition({30.f, 12.f, 0.f});
    watcher.addComponent<ns::LookAt>();
    frames(0.1f);
    ns::Rigidbody* body = ctrl().Scon->engineRb;
    const Vec3 towards = (body->transform().position() - watcher.transform().position()).normalized();
    EXPECT_GT(Vec3::dot(watcher.transform().forward(), towards), 0.9999f);

    // The train it watched is replaced from the save point: its reference reads empty once that train is
    // gone, and it turns to the restored locomotive.
    ns::GameObject& first = trainRoot();
    ctrl().StartFromSavePoint();
    frames(0.1f);
    ASSERT_NE(&trainRoot(), &first);
    // Read again, since the earlier pointer belongs to the replaced train. The root check then
    // confirms that Scon and TrainOnTrack name the same restored train.
    body = ctrl().Scon->engineRb;
    ASSERT_EQ(&body->transform().root(), &trainRoot().transform());
    // Moved to the other side of the line, so that the aim left over from the first half cannot
    // satisfy the last check.
    watcher.transform().setPosition({-30.f, 20.f, 40.f});
    frames(0.1f);
    const Vec3 now = (body->transform().position() - watcher.transform().position()).normalized();
    EXPECT_GT(Vec3::dot(watcher.transform().forward(), now), 0.9999f);
}

TEST_F(Level1Cameras, ATrainRestoredFromTheSavePointOrbitsItself) {
    ns::GameObject& first = trainRoot();
    ctrl().StartFromSavePoint();
    engine.frame(dt);
    ns::GameObject& restored = trainRoot();
    ASSERT_NE(&restored, &first);
    show(CamView::FreeOrbit);
    auto* orbit = viewCamera(CamView::FreeOrbit).getComponent<ns::MouseorbitImproved>();
    ns::GameObject* target = orbit->target.get();
    ASSERT_NE(target, nullptr);
    // Comparing roots catches a restored rig whose target or camera still belongs to the first
    // train.
    EXPECT_EQ(&target->transform().root(), &restored.transform());
    EXPECT_EQ(&viewCamera(CamView::FreeOrbit).transform().root(), &restored.transform());
}

} // namespace
