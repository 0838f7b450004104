// The self-contained follow camera: its intro with the fade, its overlay camera button cycling the views,
// and the chase views easing in behind the followed body.
#include "cameras/CamFollow.h"
#include "app/GameSetup.h"
#include "cameras/MouseorbitImproved.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/OverlayImage.h"
#include "platform/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using ns::CamFollow;
using ns::Quat;
using ns::Vec2;
using ns::Vec3;

// Records the messages CamFollow sends to the characters, in order of arrival, so a test can check
// both which came and which came last.
class CharsMessages : public ns::Component {
    NS_MESSAGES(CharsMessages, NS_MSG(StartMove), NS_MSG(HideThem))
public:
    // The list is shared, not owned: the scene holds the same pointer, and a copy of this
    // component appends to the same list, so the test reads it without having to find the
    // component.
    explicit CharsMessages(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    CharsMessages(const CharsMessages&) = default;
    void StartMove() { log_->push_back("StartMove"); }
    void HideThem() { log_->push_back("HideThem"); }

private:
    std::shared_ptr<std::vector<std::string>> log_;
};

// Members are initialised in declaration order, and that order matters: the systems are installed
// on the engine first, because the screen reference is bound from their result and the pointer
// input is looked up among what they installed.
struct FollowScene {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::Screen& screen;
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    std::shared_ptr<std::vector<std::string>> chars = std::make_shared<std::vector<std::string>>();
    // Ids are kept instead of references, and obj() resolves them at each use.
    ns::ObjectId rig, player, startPos, driverPos, button, black, picture, buttons, camera1, camera2;
    float dt = 1.f / 60.f;

    // The screen size is set before the scene loads, so the overlays are laid out for it from the
    // start. One frame is run here, so a test begins with the state after the first frame, not the
    // state straight after building.
    explicit FollowScene(int width = 1280, int height = 800) : screen(*systems.screen) {
        systems.screen->setSize(width, height);
        engine.scenes().add("Drive", [this](ns::Engine& e) { build(e); });
        engine.scenes().loadSceneNow("Drive");
        engine.frame(dt);
    }

    // Runs as the scene's load callback, which captures this fixture, so the fixture must stay
    // where it was constructed.
    void build(ns::Engine& e) {
        auto& body = e.createObject("Body");
        // The body, StartPos, Driverposition and the cam button are not handed to CamFollow
        // through the fields set below. It has to find them in the scene itself, so changing a
        // name or the tag here can break the tests.
        body.setTag("Playerbody");
        body.transform().setPosition({10.f, 1.f, 50.f});
        player = body.id();
        auto& sp = e.createObject("StartPos");
        sp.transform().setPosition({4.f, 3.f, 30.f});
        sp.transform().setRotation(Quat::euler(10.f, 20.f, 0.f));
        startPos = sp.id();
        auto& dp = e.createObject("Driverposition");
        dp.transform().setPosition({10.f, 3.f, 52.f});
        driverPos = dp.id();
        auto overlay = [&](const char* name) -> ns::GameObject& {
            auto& o = e.createObject(name);
            o.addComponent<ns::OverlayImage>();
            return o;
        };
        button = overlay("cam").id();
        black = overlay("Black").id();
        picture = overlay("DriverPicture").id();
        buttons = e.createObject("Buttons").id();
        auto& c1 = e.createObject("Camera1");
        c1.addComponent<ns::Camera>();
        c1.addComponent<ns::MouseorbitImproved>().target = &body;
        camera1 = c1.id();
        auto& c2 = e.createObject("Camera2");
        c2.addComponent<ns::Camera>();
        camera2 = c2.id();
        e.createObject("PickupChars").addComponent<CharsMessages>(chars);
        auto& r = e.createObject("Rig");
        auto& follow = r.addComponent<CamFollow>();
        follow.Camera1 = &c1;
        follow.Camera2 = &c2;
        follow.BlackImage = e.resolve(black);
        follow.DriverView = e.resolve(picture);
        follow.Buttons = e.resolve(buttons);
        rig = r.id();
    }

    ns::GameObject& obj(ns::ObjectId id) { return *engine.resolve(id); }
    ns::OverlayImage& image(ns::ObjectId id) { return *obj(id).getComponent<ns::OverlayImage>(); }
    bool cameraOn(ns::ObjectId id) { return obj(id).getComponent<ns::Camera>()->enabled(); }
    bool orbitOn() { return obj(camera1).getComponent<ns::MouseorbitImproved>()->enabled(); }
    // Rounds to the nearest whole frame, because the division can land just under an integer and
    // truncation would then lose a frame: 2.5 s gives 150 frames, 2.1 s gives 126.
    void frames(float seconds) {
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i)
            engine.frame(dt);
    }
    // Press and release are both queued before the one frame that follows, so the code under test
    // sees a complete tap within a single frame.
    void tap(Vec2 p) {
        input.mouseDown(0, p);
        input.mouseUp(0, p);
        engine.frame(dt);
    }
    // The rectangle is read from the image at the moment of the tap, so the tap hits the button
    // whatever the screen size.
    void tapButton() { tap(image(button).screenRect().center()); }
};

TEST(CamFollow, IntroHoldsTheStartPoseFadesAndHandsOverToTheOrbitAtFourSeconds) {
    FollowScene s;
    // camview is static and would keep a value left by an earlier test in the same process, so
    // zero here also shows that a new scene starts again at the intro.
    EXPECT_EQ(CamFollow::camview, 0);
    ns::Transform& rig = s.obj(s.rig).transform();
    EXPECT_LT((rig.position() - s.obj(s.startPos).transform().position()).magnitude(), 1e-4f);
    EXPECT_LT(Quat::angle(rig.rotation(), s.obj(s.startPos).transform().rotation()), 0.01f);
    EXPECT_TRUE(s.cameraOn(s.camera2));
    EXPECT_FALSE(s.cameraOn(s.camera1));
    EXPECT_FALSE(s.orbitOn());
    EXPECT_FALSE(s.obj(s.buttons).activeSelf());
    // The button is hidden by its alpha alone. It still answers presses during the intro, which
    // the next test relies on.
    EXPECT_EQ(s.image(s.button).color.a, 0.f);
    EXPECT_FALSE(s.image(s.black).enabled());
    EXPECT_EQ(*s.chars, std::vector<std::string>{"StartMove"});

    s.frames(2.5f);
    EXPECT_TRUE(s.image(s.black).enabled());
    const float fading = s.image(s.black).color.a;
    // The black image was off after the first frame, so an alpha strictly between 0 and 0.7 means
    // the fade has begun and has not yet reached its peak.
    EXPECT_GT(fading, 0.f);
    EXPECT_LT(fading, 0.7f);

    // Darkest at 4 s, when the fade back begins.
    float darkest = fading;
    // Steps frame by frame because the alpha is already falling again by the last of them, and one
    // reading at the end would miss the peak. The count is 1 + 150 + 93 = 244 frames, about 4.07
    // s.
    for (int i = 0; i < 93; ++i) { // to just past 4 s
        s.engine.frame(s.dt);
        darkest = std::max(darkest, s.image(s.black).color.a);
    }
    EXPECT_NEAR(darkest, 0.7f, 0.01f);
    EXPECT_EQ(CamFollow::camview, 1);
    EXPECT_TRUE(s.obj(s.buttons).activeSelf());
    EXPECT_EQ(s.image(s.button).color.a, 0.5f);
    EXPECT_TRUE(s.cameraOn(s.camera1));
    EXPECT_TRUE(s.orbitOn());
    EXPECT_FALSE(s.cameraOn(s.camera2));
    EXPECT_EQ(s.chars->back(), "HideThem");

    // 126 more frames bring the scene to about 6.17 s, by when the fade back is over. The image
    // stays enabled and is merely transparent.
    s.frames(2.1f);
    EXPECT_NEAR(s.image(s.black).color.a, 0.f, 1e-3f);
    EXPECT_TRUE(s.image(s.black).enabled());
}

TEST(CamFollow, TheCameraButtonCyclesOneToFourAndNeverBackToTheIntro) {
    FollowScene s;
    // Pressed twice during the intro: straight to the orbit, then the near chase; the intro's end at 4 s
    // still brings the orbit back.
    s.tapButton();
    EXPECT_EQ(CamFollow::camview, 1);
    s.tapButton();
    EXPECT_EQ(CamFollow::camview, 2);
    // One frame from setup, two from the taps and 240 here make 243 frames, about 4.05 s, which is
    // just past the end of the intro.
    s.frames(4.f);
    EXPECT_EQ(CamFollow::camview, 1);
    std::vector<int> seen;
    // Five presses from view 1 are enough to pass the wrap: 4 is followed by 1, not by 0. They end
    // on view 2, which the misses below must leave unchanged.
    for (int i = 0; i < 5; ++i) {
        s.tapButton();
        seen.push_back(CamFollow::camview);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_TRUE(s.engine.log().contains(" The Camera Button"));
    // A press beside the button changes nothing.
    const ns::Rect r = s.image(s.button).screenRect();
    // Each miss is outside on one axis only, 5 pixels left of the button and then 5 pixels past
    // its yMax, so a hit test that ignored either axis would fail here.
    s.tap({r.xMin() - 5.f, r.center().y});
    s.tap({r.center().x, r.yMax() + 5.f});
    EXPECT_EQ(CamFollow::camview, 2);
}

TEST(CamFollow, TheOverlaysAreSizedAgainstTheReferenceScreen) {
    FollowScene s(1920, 1080);
    const ns::Rect b = s.image(s.button).screenRect();
    EXPECT_NEAR(b.width, 132.f, 1e-3f);
    EXPECT_NEAR(b.height, 118.8f, 1e-3f);
    // The position is a fraction of the screen: x is 0.893 * 1920 = 1714.56 and y is 0.7025 * 1080
    // = 758.7.
    EXPECT_NEAR(b.x, 0.893f * 1920.f, 1e-2f);
    EXPECT_NEAR(b.y, 0.7025f * 1080.f, 1e-2f);
    for (ns::ObjectId full : {s.black, s.picture}) {
        EXPECT_NEAR(s.image(full).pixelInset.width, 1920.f, 1e-3f);
        EXPECT_NEAR(s.image(full).pixelInset.height, 1080.f, 1e-3f);
    }
}

TEST(CamFollow, ChaseViewsEaseInBehindAndAboveTheBodyAndTheDriverViewSitsInTheCab) {
    FollowScene s;
    // Waits beyond the handover at 4 s. Before it, a press would start from the intro view, and
    // the end of the intro would then override the chosen view.
    s.frames(4.2f);
    ns::Transform& rig = s.obj(s.rig).transform();
    const Vec3 body = s.obj(s.player).transform().position();

    s.tapButton(); // near chase
    // The chase values ease towards their targets, so they need time to settle and are compared
    // with a tolerance.
    s.frames(5.f);
    EXPECT_NEAR(s.obj(s.rig).getComponent<CamFollow>()->distance, 13.f, 0.01f);
    EXPECT_NEAR(CamFollow::height, 4.f, 0.01f);
    // Points from the rig to the body, so a y of -4 means that the rig is 4 above it.
    Vec3 behind = body - rig.position();
    EXPECT_NEAR(behind.y, -4.f, 0.05f);
    EXPECT_NEAR(std::hypot(behind.x, behind.z), 13.f, 0.05f);
    // With a flat distance of 13, a z above 12.9 leaves room for only about 1.6 of sideways
    // offset.
    EXPECT_GT(behind.z, 12.9f); // the body faces +z: the rig is behind it
    // A dot product above 0.9999 keeps the view direction within about 0.8 degrees of the body.
    EXPECT_GT(Vec3::dot(rig.forward(), behind.normalized()), 0.9999f);
    EXPECT_TRUE(s.cameraOn(s.camera2));
    EXPECT_FALSE(s.cameraOn(s.camera1));

    s.tapButton(); // driver
    // The driver view does not ease: after the frame inside the tap and this one, the rig is
    // already on the driver position.
    s.engine.frame(s.dt);
    EXPECT_LT((rig.position() - s.obj(s.driverPos).transform().position()).magnitude(), 1e-4f);
    EXPECT_TRUE(s.image(s.picture).enabled());

    // The far chase leaves the orbit camera's own camera as it was.
    s.obj(s.camera1).getComponent<ns::Camera>()->setEnabled(true);
    // Moves from the driver view to the far chase, the last view before the cycle wraps.
    s.tapButton();
    s.frames(5.f);
    EXPECT_FALSE(s.image(s.picture).enabled());
    EXPECT_NEAR(s.obj(s.rig).getComponent<CamFollow>()->distance, 40.f, 0.05f);
    EXPECT_NEAR(CamFollow::angle, 2.f, 0.01f);
    EXPECT_TRUE(s.cameraOn(s.camera1));
    EXPECT_FALSE(s.orbitOn());
    behind = body - rig.position();
    EXPECT_NEAR(std::hypot(behind.x, behind.z), 40.f, 0.1f);
}

} // namespace
