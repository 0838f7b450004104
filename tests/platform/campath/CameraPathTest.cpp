/*
 * Checks cubic Bézier camera paths and the animator that carries an object along them. The path
 * tests use shapes whose length and position can be worked out by hand, above all a straight line
 * with badly spaced control points. The fixture puts that line on a moved and turned rig and
 * mostly advances the animator by explicit steps, so each expected position is plain arithmetic: 4
 * m in 2 s. One test drives it through engine frames instead, to cover time scale and activation.
 * The last tests build their own engines to check which object is moved and in whose space.
 */
#include "platform/campath/CameraPathAnimator.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ns;

namespace {

// A quarter circle of radius 10 in the XZ plane, from (10,0,0) to (0,0,10), as one cubic.
constexpr float kArc = 0.5522847f * 10.f;
// A cubic comes very close to a quarter circle when its handles are 4/3 * (sqrt(2) - 1), about
// 0.5522847, times the radius. The error is far below the 0.02 allowed for the length.
CameraPath quarterCircle() {
    CameraPath p;
    p.addSegment({10, 0, 0}, {10, 0, kArc}, {kArc, 0, 10}, {0, 0, 10});
    return p;
}

// A straight 4 m line along +X whose control points are bunched at the start, so its Bézier parameter runs
// very unevenly: the fault even speed must hide.
CameraPath unevenLine() {
    CameraPath p;
    // At parameter 0.5 the point is at x = 0.0375 + 0.075 + 0.5 = 0.6125, well short of the 2 m
    // that half the length would give.
    p.addSegment({0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {4, 0, 0});
    return p;
}

} // namespace

// A cubic's end derivatives are three times the vector between the end point and its neighbouring
// control point: here (3, 6, 0) at the start and (3, -6, -3) at the end.
TEST(CameraPath, BezierPassesThroughItsEndPointsAlongItsTangents) {
    CameraPath::Segment s{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    EXPECT_TRUE(approx(CameraPath::point(s, 0.f), s.start));
    EXPECT_TRUE(approx(CameraPath::point(s, 1.f), s.end));
    EXPECT_TRUE(approx(CameraPath::derivative(s, 0.f), (s.control1 - s.start) * 3.f));
    EXPECT_TRUE(approx(CameraPath::derivative(s, 1.f), (s.end - s.control2) * 3.f));
    // Numerical derivative in the middle agrees with the formula.
    float h = 1e-3f;
    // Dividing by 0.002 magnifies float rounding 500 times, hence the looser tolerance in the
    // comparison.
    Vec3 numeric = (CameraPath::point(s, 0.5f + h) - CameraPath::point(s, 0.5f - h)) / (2.f * h);
    EXPECT_TRUE(approx(numeric, CameraPath::derivative(s, 0.5f), 2e-2f));

    CameraPath p;
    p.addSegment(s.start, s.control1, s.control2, s.end);
    // A location is a segment index and a parameter within that segment.
    EXPECT_TRUE(approx(p.directionAt({0, 0.f}), (s.control1 - s.start).normalized()));
    EXPECT_TRUE(approx(p.directionAt({0, 1.f}), (s.end - s.control2).normalized()));
}

// With the first control point on the start, the derivative there is zero and can't be normalized.
// The direction must come from the second control point, here straight along +Z, and still have
// unit length.
TEST(CameraPath, DirectionWhereAControlPointSitsOnItsEnd) {
    CameraPath p;
    p.addSegment({0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {5, 0, 5});
    Vec3 d = p.directionAt({0, 0.f});
    EXPECT_NEAR(d.magnitude(), 1.f, 1e-4f);
    EXPECT_GT(d.z, 0.99f) << "heads for the second control point";
}

TEST(CameraPath, ArcLength) {
    EXPECT_NEAR(quarterCircle().length(), 3.14159265f * 10.f / 2.f, 0.02f);
    EXPECT_NEAR(unevenLine().length(), 4.f, 1e-3f);
    CameraPath two = unevenLine();
    // continueTo takes no start point, because the new segment begins where the last one ended.
    // This one adds 3 m to the 4 m line.
    two.continueTo({4, 0, 1}, {4, 0, 2}, {4, 0, 3});
    EXPECT_NEAR(two.length(), 7.f, 1e-3f);
    EXPECT_NEAR(two.segmentLength(1), 3.f, 1e-3f);
}

// Equal steps of t must cover equal distances across the join too. Each of the 20 steps is 0.35 m;
// the corner at 4 m falls between step 11 (3.85 m) and step 12 (4.2 m).
TEST(CameraPath, EvenSpeedByArcLengthAcrossSegments) {
    CameraPath p = unevenLine();
    p.continueTo({4, 0, 1}, {4, 0, 2}, {4, 0, 3}); // 4 m, then 3 m
    for (int i = 0; i <= 20; ++i) {
        float t = float(i) / 20.f;
        float d = t * 7.f;
        Vec3 expected = d <= 4.f ? Vec3{d, 0, 0} : Vec3{4, 0, d - 4.f};
        EXPECT_TRUE(approx(p.positionAt(p.locate(t)), expected, 0.01f)) << "t=" << t;
    }
    // Without even speed the same path runs by parameter: far from even on the bunched segment.
    Vec3 byParameter = p.positionAt(p.locate(0.25f, false));
    // A quarter of 7 m is 1.75 m, but the bunched control points hold the parameter run back by
    // more than half a metre.
    EXPECT_GT(std::fabs(byParameter.x - 1.75f), 0.5f);
}

TEST(CameraPath, RejectsBrokenPaths) {
    CameraPath p = unevenLine();
    // A segment has to start where the path ends: x = 5 leaves a gap after x = 4.
    EXPECT_THROW(p.addSegment({5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}), std::invalid_argument);
    // An empty path has no end point to continue from, and it is not a valid path either.
    EXPECT_THROW(CameraPath().continueTo({}, {}, {}), std::logic_error);
    EXPECT_THROW(CameraPath().validate(), std::invalid_argument);
    // One segment has two points and so needs two rotations. The setter accepts a wrong count;
    // validate is what reports it, so the path can be built up in steps.
    p.setOrientation(CameraPath::Orientation::PointRotations).setPointRotations({Quat::identity()});
    EXPECT_THROW(p.validate(), std::invalid_argument);
    p.setPointRotations({Quat::identity(), Quat::identity()});
    EXPECT_NO_THROW(p.validate());
}

namespace {

// Receives the animator's end message by method name and counts the deliveries. NS_MESSAGES lists
// the methods that can be called by name.
struct DoorButton : Component {
    NS_MESSAGES(DoorButton, NS_MSG(ShowDoorButton))
    void ShowDoorButton() { ++shown; }
    int shown = 0;
};

// The line is 4 m long and runs in 2 s, so half a second of play moves the target 1 m and the
// normalized position by 0.25.
class PathFixture : public ::testing::Test {
protected:
    PathFixture() {
        rig.transform().setPosition({100, 0, 0});
        rig.transform().setRotation(Quat::euler(0, 90, 0)); // +Z of the rig is world +X
        anim.setPath(unevenLine());
        anim.setTarget(camera);
        anim.setDuration(2.f);
    }
    // The references below are initialized from the engine, and members are built in declaration
    // order, so the engine must stay first.
    Engine engine;
    GameObject& rig = engine.createObject("Path0");
    GameObject& camera = engine.createObject("ActionCam");
    CameraPathAnimator& anim = rig.addComponent<CameraPathAnimator>();
    // The uneven line in the rig's space: local (x, 0, 0) is world (100, 0, -x).
    static Vec3 world(float x) { return {100, 0, -x}; }
};

} // namespace

// The rig's quarter turn maps the path's +X onto world -Z, which is why the camera looks along (0,
// 0, -1).
TEST_F(PathFixture, PlaysAtEvenSpeedInThePathObjectsSpace) {
    anim.play();
    EXPECT_TRUE(approx(camera.transform().position(), world(0), 1e-3f)) << "play puts the target on the path";
    anim.step(0.5f);
    EXPECT_NEAR(anim.position(), 0.25f, 1e-6f);
    EXPECT_TRUE(approx(camera.transform().position(), world(1), 0.01f));
    EXPECT_TRUE(approx(camera.transform().forward(), {0, 0, -1}, 1e-3f)) << "looks along the path";
    anim.setSpeed(4.f); // 4 m in 1 s
    // A new speed keeps the place already reached: 1 m + 0.5 s * 4 m/s = 3 m.
    anim.step(0.5f);
    EXPECT_TRUE(approx(camera.transform().position(), world(3), 0.01f));
}

TEST_F(PathFixture, SeekPutsTheTargetThereAtOnce) {
    anim.seek(0.5f);
    EXPECT_TRUE(approx(camera.transform().position(), world(2), 0.01f));
    EXPECT_FALSE(anim.isPlaying());
    // 1.5 s of the 2 s duration is position 0.75, or 3 m.
    anim.seekSeconds(1.5f);
    EXPECT_FLOAT_EQ(anim.position(), 0.75f);
    EXPECT_TRUE(approx(camera.transform().position(), world(3), 0.01f));
    // Positions run from 0 to 1; a seek beyond the end lands on the end and is logged.
    anim.seek(2.f);
    EXPECT_FLOAT_EQ(anim.position(), 1.f);
    EXPECT_TRUE(engine.log().contains("clamped"));
    // NaN compares false with both limits, so a range check alone need not catch it. The last good
    // position must stay.
    anim.seek(std::nanf(""));
    EXPECT_FLOAT_EQ(anim.position(), 1.f);
}

TEST_F(PathFixture, PlayContinuesFromTheCurrentPositionPauseHoldsStopRewinds) {
    anim.seek(0.5f);
    anim.play();
    anim.step(0.5f);
    EXPECT_NEAR(anim.position(), 0.75f, 1e-6f);
    anim.pause();
    // A step while paused changes nothing, and the next play goes on from 0.75: another 0.25 s
    // adds 0.125.
    anim.step(0.5f);
    EXPECT_NEAR(anim.position(), 0.75f, 1e-6f);
    anim.play();
    anim.step(0.25f);
    EXPECT_NEAR(anim.position(), 0.875f, 1e-6f);
    anim.stop();
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(anim.position(), 0.f);
}

TEST_F(PathFixture, EndFiresOncePerPlay) {
    int ends = 0;
    auto& button = camera.addComponent<DoorButton>();
    // The animator has already stopped at exactly 1 when the callback runs, so a handler sees the
    // finished state.
    anim.setOnEnd([&](CameraPathAnimator& a) {
        ++ends;
        EXPECT_FALSE(a.isPlaying());
        EXPECT_FLOAT_EQ(a.position(), 1.f);
    });
    anim.setEndMessage(camera, "ShowDoorButton");
    anim.play();
    // Four steps reach the end; the other six must not fire the callback or the message again.
    for (int i = 0; i < 10; ++i)
        anim.step(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(button.shown, 1);
    EXPECT_TRUE(approx(camera.transform().position(), world(4), 1e-3f));
    // Play continues from the current position, so a second run needs the rewind first.
    anim.seek(0.f);
    anim.play();
    for (int i = 0; i < 10; ++i)
        anim.step(0.5f);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(button.shown, 2);
}

// Wrapping round does not count as an end: 13 steps make 6.5 s, which passes the end three times
// and stops at 0.25 with the callback still silent.
TEST_F(PathFixture, LoopNeverEnds) {
    int ends = 0;
    anim.setOnEnd([&](CameraPathAnimator&) { ++ends; });
    anim.setLoopMode(CameraPathAnimator::LoopMode::Loop);
    anim.play();
    for (int i = 0; i < 13; ++i)
        anim.step(0.5f); // 3.25 loops
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(anim.position(), 0.25f, 1e-4f);
}

// Time left over at an end is spent in the other direction and not lost. One second is half the
// path: from 0.75 it uses 0.25 to reach the end and 0.25 to come back to 0.75.
TEST_F(PathFixture, PingPongTurnsAtTheEnds) {
    int ends = 0;
    anim.setOnEnd([&](CameraPathAnimator&) { ++ends; });
    anim.setLoopMode(CameraPathAnimator::LoopMode::PingPong);
    anim.play();
    anim.step(1.5f);
    EXPECT_NEAR(anim.position(), 0.75f, 1e-6f);
    EXPECT_FALSE(anim.reversed());
    anim.step(1.f); // to the end and 0.25 back
    EXPECT_NEAR(anim.position(), 0.75f, 1e-6f);
    EXPECT_TRUE(anim.reversed());
    EXPECT_TRUE(approx(camera.transform().forward(), {0, 0, 1}, 1e-3f)) << "faces the way back";
    anim.step(2.f); // to the start and 0.25 on
    EXPECT_NEAR(anim.position(), 0.25f, 1e-6f);
    EXPECT_FALSE(anim.reversed());
    EXPECT_EQ(ends, 0);
}

TEST_F(PathFixture, RunsInScaledGameTime) {
    anim.play();
    engine.time().setTimeScale(0.f);
    for (int i = 0; i < 5; ++i)
        engine.frame(0.1f);
    EXPECT_FLOAT_EQ(anim.position(), 0.f);
    engine.time().setTimeScale(0.5f);
    // 0.2 s at half scale is 0.1 s of game time, and 0.1 / 2 = 0.05 of the path.
    engine.frame(0.2f);
    EXPECT_NEAR(anim.position(), 0.05f, 1e-5f);
    // Time that passes while the rig is inactive is not made up later: the next active frame adds
    // just its own 0.05.
    rig.setActive(false);
    engine.frame(0.2f);
    EXPECT_NEAR(anim.position(), 0.05f, 1e-5f);
    rig.setActive(true);
    engine.frame(0.2f);
    EXPECT_NEAR(anim.position(), 0.1f, 1e-5f);
}

TEST_F(PathFixture, LookAtTargetAndPointRotations) {
    GameObject& train = engine.createObject("Train");
    train.transform().setPosition({100, 5, -2});
    CameraPath p = unevenLine();
    p.setOrientation(CameraPath::Orientation::LookAtTarget);
    anim.setPath(p);
    anim.setLookTarget(train);
    anim.seek(0.f);
    // From the path's start at (100, 0, 0) to the train is (0, 5, -2), so the camera looks up and
    // ahead whatever the path's tangent.
    Vec3 expected = (train.transform().position() - world(0)).normalized();
    EXPECT_TRUE(approx(camera.transform().forward(), expected, 1e-3f));

    p.setOrientation(CameraPath::Orientation::PointRotations)
        .setPointRotations({Quat::identity(), Quat::euler(0, 90, 0)});
    anim.setPath(p);
    anim.setSpace(CameraPathAnimator::Space::World);
    anim.seek(0.f);
    EXPECT_NEAR(Quat::angle(camera.transform().rotation(), Quat::identity()), 0.f, 0.05f);
    EXPECT_TRUE(approx(camera.transform().position(), {0, 0, 0}, 1e-3f)) << "world space ignores the rig";
    // Halfway by length on this line lies near parameter 0.78. The even 45 degree blend is
    // expected at parameter 0.5, so even speed is switched off.
    anim.setEvenSpeed(false);
    anim.seek(0.5f);
    EXPECT_NEAR(Quat::angle(camera.transform().rotation(), Quat::euler(0, 45, 0)), 0.f, 0.05f);
    anim.seek(1.f);
    EXPECT_NEAR(Quat::angle(camera.transform().rotation(), Quat::euler(0, 90, 0)), 0.f, 0.05f);
}

// The camera is both the target and the receiver of the end message. Ten steps run past the 2 s
// end, so both uses meet the destroyed object, and playback must still finish.
TEST_F(PathFixture, GoneTargetOrReceiverIsDroppedQuietly) {
    anim.setEndMessage(camera, "ShowDoorButton");
    engine.destroy(camera);
    engine.frame(0.1f);
    anim.play();
    for (int i = 0; i < 10; ++i)
        anim.step(0.5f);
    EXPECT_FALSE(anim.isPlaying());
}

// The camera is a child of the rig and is copied with it, so the copy's target must be redirected
// to the copied child. The path's end at x = 4 plus the copy's height of 10 gives (4, 10, 0).
TEST(CameraPathAnimator, CopyOfARigMovesItsOwnCamera) {
    Engine engine;
    GameObject& rig = engine.createObject("Rig");
    GameObject& cam = engine.createObject("Cam", &rig);
    auto& anim = rig.addComponent<CameraPathAnimator>();
    anim.setPath(unevenLine());
    anim.setTarget(cam);
    GameObject& copy = engine.instantiate(rig);
    copy.transform().setPosition({0, 10, 0});
    copy.getComponent<CameraPathAnimator>()->seek(1.f);
    EXPECT_TRUE(approx(copy.transform().child(0).position(), {4, 10, 0}, 1e-3f));
    EXPECT_TRUE(approx(cam.transform().position(), {0, 0, 0}, 1e-3f)) << "the source's camera did not move";
}

// Without setTarget the animator moves its own object. The path is then read in the parent's
// space, so 2 m along it is (2, 0, 50) beside the train.
TEST(CameraPathAnimator, TargetItselfFollowsThePathInItsParentsSpace) {
    Engine engine;
    GameObject& train = engine.createObject("Train");
    train.transform().setPosition({0, 0, 50});
    GameObject& cam = engine.createObject("Cam", &train);
    auto& anim = cam.addComponent<CameraPathAnimator>();
    anim.setPath(unevenLine());
    anim.seek(0.5f);
    // Repeating the seek must give the same place; a path read in the camera's own, already moved
    // space would add the 2 m again.
    anim.seek(0.5f);
    EXPECT_TRUE(approx(cam.transform().position(), {2, 0, 50}, 0.01f)) << "no drift from its own motion";
    anim.play();
    EXPECT_THROW(anim.setDuration(0.f), std::invalid_argument);
}
