/*
 * Drives tweens through a real engine and checks what they do to objects frame by frame. A tween
 * is started by a free function, adjusted by chained calls on the returned handle, and then
 * advanced by engine frames once the tween system is installed. The tests cover timing, looping,
 * stopping, ownership, callbacks, and each kind of movement, turn, scale and value. Many expected
 * positions are worked out from the quarter-second frame, so changing that step would change their
 * numbers.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ns {
namespace {

// Answers the operations tweens call by name, and counts them.
class Receiver : public Component {
    // Callbacks given as text, such as "HideChild", are matched against the names listed here.
    NS_MESSAGES(Receiver, NS_MSG(HideChild), NS_MSG(ChangeAlpha))
public:
    void HideChild() { ++hidden; }
    void ChangeAlpha(float a) { alphas.push_back(a); }
    int hidden = 0;
    std::vector<float> alphas;
};

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Frames of 0.25 s: exact in binary, so run boundaries land exactly on frames.
class TweenTest : public ::testing::Test {
protected:
    // Four calls at the default step make one second.
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }

    Engine engine;
    // The system and the object are both created from the engine, so they must be declared after
    // it.
    TweenSystem& tweens = engine.addSystem<TweenSystem>();
    GameObject& obj = engine.createObject("Mover");
};

TEST_F(TweenTest, OfReturnsTheInstalledSystemAndNamesItWhenNoneIs) {
    EXPECT_EQ(&TweenSystem::of(engine), &tweens);
    Engine bare;
    try {
        (void)TweenSystem::of(bare);
        ADD_FAILURE() << "a tween system appeared in an engine that has none";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("TweenSystem is not installed"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bare.system<TweenSystem>(), nullptr);
}

TEST_F(TweenTest, MoveReachesTheTargetExactlyAndCompletesOnce) {
    int completed = 0;
    // Half way between (1, 2, 3) and (5, 2, -1) is (3, 2, 1). The end position is compared
    // exactly, so the last step must write the target itself and not a rounded blend.
    obj.transform().setPosition({1, 2, 3});
    tween::moveTo(obj, {5, 2, -1}).time(1.f).ease(Ease::Linear).onComplete([&] { ++completed; });
    frames(2);
    expectNear(obj.transform().position(), {3, 2, 1});
    EXPECT_EQ(completed, 0);
    frames(2);
    EXPECT_EQ(obj.transform().position(), (Vec3{5, 2, -1}));
    EXPECT_EQ(completed, 1);
    // Two further seconds show that completion is not reported again.
    frames(8);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween::isTweening(obj));
}

TEST_F(TweenTest, DefaultsAreOneSecondEaseOutExpo) {
    int completed = 0;
    tween::moveTo(obj, {10, 0, 0}).onComplete([&] { ++completed; });
    frames(2); // 0.5 s: ease-out exponential is nearly there
    EXPECT_NEAR(obj.transform().position().x, 10.f * Easing::evaluate(Ease::OutExpo, 0.5f), 1e-4f);
    EXPECT_EQ(completed, 0);
    frames(2);
    EXPECT_EQ(obj.transform().position().x, 10.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayHoldsStillThenStartsFromWhereTheObjectIsThen) {
    // The start is read when the delay ends, not when the tween is made. From x = 4 the half-way
    // point to 8 is 6; a start read at once would have given 4.
    tween::moveTo(obj, {8, 0, 0}).time(1.f).delay(0.5f).ease(Ease::Linear);
    frames(1);
    obj.transform().setPosition({4, 0, 0}); // moved by someone else while the tween waits
    frames(1);
    EXPECT_EQ(obj.transform().position(), (Vec3{4, 0, 0}));
    frames(2); // half of the run
    expectNear(obj.transform().position(), {6, 0, 0});
    frames(2);
    EXPECT_EQ(obj.transform().position(), (Vec3{8, 0, 0}));
}

TEST_F(TweenTest, TweenMadeLaterRunsFromTheTimeItWasMade) {
    // Time already elapsed must not be charged to a tween made now. Its first frame covers 0.25 of
    // 0.5 s, so the value is 0.5.
    frames(3);
    float last = -1.f;
    int completed = 0;
    tween::valueTo(obj, 0.f, 1.f).time(0.5f).ease(Ease::Linear).onUpdate([&](float v) { last = v; }).onComplete([&] {
        ++completed;
    });
    frames(1);
    EXPECT_FLOAT_EQ(last, 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(last, 1.f);
    EXPECT_EQ(completed, 1);
}

// One loop mode with its run count, the values expected on successive frames, and how often
// completion fires. Zero completions marks a tween that is still running after 5 s.
struct LoopCase {
    const char* name;
    Loop mode;
    int runs;
    // value at 0.25 s steps from 0.25 s on (linear 0 -> 1 over 1 s)
    std::vector<float> values;
    int completions; // after 5 s
};

class TweenLoop : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoop, RunsAndEndsAsItsModeSays) {
    const LoopCase& c = GetParam();
    std::vector<float> seen;
    int completed = 0;
    tween::valueTo(obj, 0.f, 1.f)
        .ease(Ease::Linear)
        .loop(c.mode, c.runs)
        .onUpdate([&](float v) { seen.push_back(v); })
        .onComplete([&] { ++completed; });
    // One frame for each expected value. The later call tops the total up to 20 frames, which is 5
    // s.
    frames(static_cast<int>(c.values.size()));
    ASSERT_EQ(seen.size(), c.values.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_FLOAT_EQ(seen[i], c.values[i]) << "at " << (i + 1) * 0.25f << " s";
    frames(20 - static_cast<int>(c.values.size()));
    EXPECT_EQ(completed, c.completions);
    EXPECT_EQ(tween::isTweening(obj), c.completions == 0);
}

// A plain loop shows the start of the next run on a boundary, so LoopTwice reads 0 at 1 s but 1 at
// 2 s, where no run follows. Ping-pong counts each leg as a run: two legs end back at 0, three end
// at 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenLoop,
    ::testing::Values(
        LoopCase{"None", Loop::None, Tween::kForever, {0.25f, 0.5f, 0.75f, 1.f}, 1},
        LoopCase{
            "LoopForever", Loop::Loop, Tween::kForever, {0.25f, 0.5f, 0.75f, 0.f, 0.25f, 0.5f, 0.75f, 0.f, 0.25f}, 0},
        LoopCase{"LoopTwice", Loop::Loop, 2, {0.25f, 0.5f, 0.75f, 0.f, 0.25f, 0.5f, 0.75f, 1.f}, 1},
        LoopCase{"PingPongForever",
                 Loop::PingPong,
                 Tween::kForever,
                 {0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f, 0.25f, 0.5f},
                 0},
        LoopCase{"PingPongThereAndBack", Loop::PingPong, 2, {0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f}, 1},
        LoopCase{"PingPongThreeLegs",
                 Loop::PingPong,
                 3,
                 {0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f, 0.25f, 0.5f, 0.75f, 1.f},
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Sample i is taken at (i + 1) * 0.25 s. On the way back at 1.25 s the curve is read at 0.75, so
// the value equals sample 2. Easing the return afresh from the far end would give other values.
TEST_F(TweenTest, PingPongEasesTheWayBackAsTheMirrorOfTheWayOut) {
    std::vector<float> seen;
    tween::valueTo(obj, 0.f, 1.f).ease(Ease::OutQuad).loop(Loop::PingPong).onUpdate([&](float v) {
        seen.push_back(v);
    });
    frames(8);
    EXPECT_FLOAT_EQ(seen[0], Easing::evaluate(Ease::OutQuad, 0.25f));
    EXPECT_FLOAT_EQ(seen[4], seen[2]); // 1.25 s back = 0.75 s out
    EXPECT_FLOAT_EQ(seen[6], seen[0]);
}

// Each frame moves either object 1 m of 4. After one normal, two frozen and one more normal frame,
// the game-time tween has done 2 m and the real-time one all 4.
TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
    GameObject& clock = engine.createObject("RealTime");
    tween::moveTo(obj, {4, 0, 0}).ease(Ease::Linear);
    tween::moveTo(clock, {4, 0, 0}).ease(Ease::Linear).realTime();
    frames(1);
    engine.time().setTimeScale(0.f);
    frames(2);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 1.f);
    EXPECT_FLOAT_EQ(clock.transform().position().x, 3.f);
    engine.time().setTimeScale(1.f);
    frames(1);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 2.f);
    EXPECT_FLOAT_EQ(clock.transform().position().x, 4.f);
}

TEST_F(TweenTest, SlowMotionStretchesATween) {
    engine.time().setTimeScale(0.5f);
    tween::moveTo(obj, {4, 0, 0}).ease(Ease::Linear);
    frames(4); // 1 s of real time is 0.5 s of game time
    EXPECT_FLOAT_EQ(obj.transform().position().x, 2.f);
}

// Stopping by object covers the move under way and the scale still waiting out its delay, and both
// count as active before the call. Neither jumps to its target nor reports completion, and the
// other object's tween is untouched.
TEST_F(TweenTest, StopEndsEveryTweenOnTheObjectWhereItStands) {
    GameObject& other = engine.createObject("Other");
    int completed = 0;
    tween::moveTo(obj, {4, 0, 0}).ease(Ease::Linear).onComplete([&] { ++completed; });
    tween::scaleTo(obj, {3, 3, 3}).ease(Ease::Linear).delay(0.5f).onComplete([&] { ++completed; });
    tween::moveTo(other, {4, 0, 0}).ease(Ease::Linear);
    frames(1);
    EXPECT_EQ(tweens.count(obj.id()), 2);
    tween::stop(obj);
    EXPECT_FALSE(tween::isTweening(obj));
    frames(8);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 1.f);
    EXPECT_EQ(obj.transform().localScale(), Vec3::one());
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(other.transform().position().x, 4.f);
}

// Only the move ends; the scale on the same object runs to its target.
TEST_F(TweenTest, HandleStopsOneTweenAndIsHarmlessAfterwards) {
    Tween move = tween::moveTo(obj, {4, 0, 0}).ease(Ease::Linear);
    Tween grow = tween::scaleTo(obj, {2, 2, 2}).ease(Ease::Linear);
    EXPECT_TRUE(move.running());
    frames(1);
    move.stop();
    EXPECT_FALSE(move.running());
    EXPECT_TRUE(grow.running());
    // A handle outlives its tween. Settings applied through it now must neither revive the tween
    // nor reach another one.
    move.time(5.f).onComplete([] { FAIL() << "a stopped tween completed"; });
    frames(4);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 1.f);
    EXPECT_EQ(obj.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(grow.running());
}

// The child has a tween of its own, which must go when its parent is destroyed. No completion is
// reported for either.
TEST_F(TweenTest, DestroyedOwnerDropsItsTweensQuietly) {
    GameObject& parent = engine.createObject("Parent");
    GameObject& child = engine.createObject("Child", &parent);
    int steps = 0, completed = 0;
    tween::moveTo(child, {4, 0, 0}).onUpdate([&](float) { ++steps; }).onComplete([&] { ++completed; });
    tween::moveTo(parent, {4, 0, 0}).onComplete([&] { ++completed; });
    frames(1);
    engine.destroy(parent); // goes at the end of the next frame, with its subtree
    frames(1);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // The count is taken after the destroying frame, because the tween may still be stepped during
    // it.
    const int stepsBefore = steps;
    frames(8);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, TweenBoundToAComponentGoesWithIt) {
    Receiver& r = obj.addComponent<Receiver>();
    int steps = 0;
    // The tween acts on the object but takes its lifetime from the component, so destroying the
    // component alone must end it.
    tween::valueTo(obj, 0.f, 1.f).boundTo(r).onUpdate([&](float) { ++steps; });
    // Two seconds long, so that it is still running when the counts are compared after 1 s.
    tween::moveTo(obj, {1, 0, 0}).time(2.f);
    frames(1);
    engine.destroy(r);
    frames(1); // the component goes at the end of this frame
    const int stepsBefore = steps;
    frames(2);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(tweens.count(obj.id()), 1); // the object's other tween runs on
}

// Being inactive neither pauses a tween nor drops it.
TEST_F(TweenTest, TweensRunOnInactiveObjects) {
    obj.setActive(false);
    tween::moveTo(obj, {1, 0, 0});
    frames(4);
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 0, 0}));
}

// The callbacks go to a different object from the one being tweened. Over 0.5 s there are two
// updates, with 0.5 and then 0 passed as the argument, and the further frames add no calls.
TEST_F(TweenTest, NamedCallbacksReachTheGivenObject) {
    GameObject& fader = engine.createObject("Fader");
    Receiver& r = fader.addComponent<Receiver>();
    tween::valueTo(obj, 1.f, 0.f)
        .time(0.5f)
        .ease(Ease::Linear)
        .onUpdate("ChangeAlpha", fader)
        .onComplete("HideChild", fader);
    frames(4);
    ASSERT_EQ(r.alphas.size(), 2u);
    EXPECT_FLOAT_EQ(r.alphas[0], 0.5f);
    EXPECT_FLOAT_EQ(r.alphas[1], 0.f);
    EXPECT_EQ(r.hidden, 1);
}

// The receiver goes at the end of the first frame, while the tween completes on the second. The
// call then has no target, yet the move itself must still finish and be removed.
TEST_F(TweenTest, NamedCallbackToADestroyedObjectIsSkipped) {
    GameObject& gone = engine.createObject("Gone");
    gone.addComponent<Receiver>();
    tween::moveTo(obj, {1, 0, 0}).time(0.5f).onComplete("HideChild", gone);
    engine.destroy(gone);
    frames(3);
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStopTweensAndStartNewOnes) {
    GameObject& other = engine.createObject("Other");
    Tween otherMove = tween::moveTo(other, {9, 0, 0});
    // This update runs while the system is stepping its tweens and stops another one. The
    // completion callback starts a follow-up on the same object.
    tween::moveTo(obj, {1, 0, 0}).time(0.5f).onUpdate([&](float) { tween::stop(other); }).onComplete([&] {
        tween::moveTo(obj, {1, 5, 0}).time(0.5f).ease(Ease::Linear);
    });
    // Many tweens made during an update must not disturb the one being stepped.
    tween::valueTo(obj, 0.f, 1.f).time(0.25f).onUpdate([&](float) {
        for (int i = 0; i < 64; ++i)
            tween::valueTo(other, 0.f, 1.f).time(0.f);
    });
    frames(2);
    EXPECT_FALSE(otherMove.running());
    // The follow-up was made during the second frame and must not advance in it, so the position
    // is still exactly the first target. Two more frames cover its own 0.5 s.
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 0, 0}));
    frames(2);
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 5, 0}));
}

TEST_F(TweenTest, UpdateCallbackStoppingItsOwnTweenPreventsCompletion) {
    int completed = 0;
    // The handle is declared first and captured by reference, so the callback sees the value
    // assigned once the chain has finished. No frame runs in between.
    Tween t;
    // The single update also reaches the end of the run, so whether the tween still lives has to
    // be checked again after the update and before completion.
    t = tween::moveTo(obj, {1, 0, 0}).time(0.25f).onUpdate([&](float) { t.stop(); }).onComplete([&] { ++completed; });
    frames(3);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, MoveOnOneAxisLeavesTheOthersToWhoeverMovesThem) {
    obj.transform().setPosition({1, 0, 2});
    // The 99s belong to axes that are not selected and must be ignored. Only y is written, so x
    // and z set by other code half way through stay as they were.
    tween::moveTo(obj, {99, 30, 99}, Axes::Y).ease(Ease::Linear);
    frames(2);
    obj.transform().setPosition({7, obj.transform().position().y, 8});
    frames(2);
    EXPECT_EQ(obj.transform().position(), (Vec3{7, 30, 8}));
}

TEST_F(TweenTest, LocalMoveIsInTheParentsCoordinates) {
    GameObject& parent = engine.createObject("Parent");
    parent.transform().setPosition({100, 0, 0});
    GameObject& child = engine.createObject("Child", &parent);
    // The target is relative to the parent at x = 100, so the world position ends at (100, 0, 5).
    tween::moveTo(child, {0, 0, 5}).local();
    frames(4);
    expectNear(child.transform().localPosition(), {0, 0, 5});
    expectNear(child.transform().position(), {100, 0, 5});
}

TEST_F(TweenTest, PathTweenPassesThroughThePointsFacingAlongThePath) {
    // Legs of 4 m along +x, then 4 m along +z: half way is the corner.
    const std::vector<Vec3> points = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    // The 8 m path takes 2 s, which is 1 m a frame. Six frames give 6 m, 2 m past the corner.
    // Facing is not checked at the corner itself, where two directions meet.
    tween::moveAlongPath(obj, points).time(2.f).ease(Ease::Linear).orientToPath();
    frames(2); // a quarter
    expectNear(obj.transform().position(), {2, 0, 0});
    expectNear(obj.transform().forward(), {1, 0, 0});
    frames(2);
    expectNear(obj.transform().position(), {4, 0, 0});
    frames(2);
    expectNear(obj.transform().position(), {4, 0, 2});
    expectNear(obj.transform().forward(), {0, 0, 1});
    frames(2);
    EXPECT_EQ(obj.transform().position(), (Vec3{4, 0, 4}));
}

TEST_F(TweenTest, SplinePathFacesAlongTheCurveAndBackOnTheReturnLeg) {
    const std::vector<Vec3> points = {{0, 0, 0}, {10, 0, 5}, {20, 0, 0}, {30, 0, 5}};
    // A second path built from the same points serves as the reference for position and direction.
    const TweenPath path(points, PathShape::CatmullRom);
    tween::moveAlongPath(obj, points, PathShape::CatmullRom)
        .time(1.f)
        .ease(Ease::Linear)
        .orientToPath()
        .loop(Loop::PingPong);
    frames(1);
    expectNear(obj.transform().position(), path.pointAt(0.25f));
    expectNear(obj.transform().forward(), path.directionAt(0.25f));
    // A quarter of the return leg has passed, so the path is read at 0.75. The object faces the
    // way it is travelling, which is against the path's own direction.
    frames(4); // 1.25 s: on the way back, at 0.75
    expectNear(obj.transform().position(), path.pointAt(0.75f));
    expectNear(obj.transform().forward(), path.directionAt(0.75f) * -1.f);
}

TEST_F(TweenTest, PathFromCurrentStartsWhereTheObjectStandsWhenItBegins) {
    // The object's position becomes the first point when the delay ends. It is then at z = 2, and
    // two frames of the run cover half of the 8 m to z = 10, giving 6.
    tween::moveAlongPathFromCurrent(obj, {{0, 0, 10}}).time(1.f).delay(0.25f).ease(Ease::Linear).orientToPath();
    obj.transform().setPosition({0, 0, 2});
    frames(3);
    expectNear(obj.transform().position(), {0, 0, 6});
    expectNear(obj.transform().forward(), {0, 0, 1});
}

TEST_F(TweenTest, RotateByTurnsAboutTheObjectsOwnAxesByDefault) {
    obj.transform().setRotation(Quat::euler(0.f, 0.f, 90.f)); // own y now points along world -x
    const Quat start = obj.transform().rotation();
    tween::rotateBy(obj, {0.f, 36.f, 0.f}).time(2.f);
    frames(8);
    // Multiplying on the right applies the turn in the object's own frame. The other order would
    // turn it about the world's up axis, which differs here because of the starting roll.
    const Quat expected = start * Quat::angleAxis(36.f, Vec3::up());
    EXPECT_LT(Quat::angle(obj.transform().rotation(), expected), 0.01f);
    // The own up axis did not move.
    expectNear(obj.transform().up(), start * Vec3::up());
}

TEST_F(TweenTest, RotateByInWorldSpaceTurnsAboutTheWorldAxes) {
    obj.transform().setRotation(Quat::euler(0.f, 0.f, 90.f));
    const Quat start = obj.transform().rotation();
    tween::rotateAround(obj, Vec3::up(), 90.f).world();
    frames(4);
    // Multiplying on the left applies the turn about the world axis, whatever way the object was
    // facing.
    EXPECT_LT(Quat::angle(obj.transform().rotation(), Quat::angleAxis(90.f, Vec3::up()) * start), 0.01f);
}

TEST_F(TweenTest, RotateToAWorldAngleTurnsTheShortWayAndKeepsTheOtherAngles) {
    obj.transform().setEulerAngles({20.f, 30.f, 350.f});
    // From 350 to 10 the short way is 20 degrees forward, so half way is 360, the same as 0. The
    // long way would pass 180. The zeros given for x and y are ignored.
    tween::rotateTo(obj, {0.f, 0.f, 10.f}, Axes::Z).time(1.f).ease(Ease::Linear);
    frames(2);
    const Vec3 mid = obj.transform().eulerAngles();
    EXPECT_NEAR(mid.x, 20.f, 1e-2f);
    EXPECT_NEAR(mid.y, 30.f, 1e-2f);
    // The angle may be read back as just under 360 or just over 0. Shifting by 180 before the
    // remainder brings both close to 0.
    EXPECT_NEAR(std::fmod(mid.z + 180.f, 360.f) - 180.f, 0.f, 1e-2f); // through 0, not through 180
    frames(2);
    expectNear(obj.transform().eulerAngles(), {20.f, 30.f, 10.f}, 1e-2f);
}

// The peak is recorded from inside the update callback, so the rotation must already be written
// when it runs.
TEST_F(TweenTest, PunchRotationSwingsAndReturnsToTheStart) {
    obj.transform().setEulerAngles({0.f, 45.f, 0.f});
    const Quat start = obj.transform().rotation();
    float widest = 0.f;
    tween::punchRotation(obj, {0.f, 0.f, 3.f}).time(1.1f).onUpdate([&](float) {
        widest = std::max(widest, Quat::angle(obj.transform().rotation(), start));
    });
    // Steps of 0.01 s are needed because the kick is brief and quarter-second frames would miss
    // its peak. The total of 1.2 s runs just past the tween's 1.1 s.
    for (int i = 0; i < 120; ++i)
        engine.frame(0.01f);
    EXPECT_NEAR(widest, 3.f, 0.1f);
    EXPECT_LT(Quat::angle(obj.transform().rotation(), start), 1e-3f);
    EXPECT_FALSE(tween::isTweening(obj));
}

TEST_F(TweenTest, ScaleOneAxisFromAGivenStart) {
    obj.transform().setLocalScale({0.8f, 0.8f, 1.f});
    // Both the start and the target are limited to x, so the 9s are never written. Half way from
    // 0.5 to 0.8 is 0.65, while y and z keep 0.8 and 1.
    tween::scaleTo(obj, {0.8f, 0.f, 0.f}, Axes::X).from({0.5f, 9.f, 9.f}).time(0.5f).ease(Ease::Linear);
    frames(1);
    expectNear(obj.transform().localScale(), {0.65f, 0.8f, 1.f});
    frames(1);
    EXPECT_EQ(obj.transform().localScale(), (Vec3{0.8f, 0.8f, 1.f}));
}

TEST_F(TweenTest, ElasticScaleOvershootsOnTheWay) {
    float widest = 0.f;
    obj.transform().setLocalScale({0.2f, 1.f, 1.f});
    // The widest x is sampled after each step, and the final check shows that the overshoot still
    // ends exactly on the target.
    tween::scaleTo(obj, {1.f, 1.f, 1.f}, Axes::X).ease(Ease::OutElastic).onUpdate([&](float) {
        widest = std::max(widest, obj.transform().localScale().x);
    });
    for (int i = 0; i < 100; ++i)
        engine.frame(0.02f);
    EXPECT_GT(widest, 1.1f);
    EXPECT_EQ(obj.transform().localScale().x, 1.f);
}

TEST_F(TweenTest, AlphaReadsItsStartAndWritesEachStep) {
    float alpha = 0.2f;
    // The tween has no idea what holds the alpha: it reads the start through the first function
    // and writes through the second. Half way from 0.2 to 0.7 is 0.45.
    tween::alphaTo(
        obj, 0.7f, [&] { return alpha; }, [&](float a) { alpha = a; })
        .time(2.f)
        .ease(Ease::Linear);
    frames(4);
    EXPECT_FLOAT_EQ(alpha, 0.45f);
    frames(4);
    EXPECT_FLOAT_EQ(alpha, 0.7f);
}

TEST_F(TweenTest, BadValuesAreLoggedNamingTheObject) {
    // Each bad value is refused separately and logged, and the chain carries on with the earlier
    // setting, so one mistake does not hide the next.
    tween::moveTo(obj, {1, 0, 0}).time(-1.f).delay(std::nanf("")).loop(Loop::Loop, 0);
    EXPECT_TRUE(engine.log().contains("Tween on 'Mover': time"));
    EXPECT_TRUE(engine.log().contains("Tween on 'Mover': delay"));
    EXPECT_TRUE(engine.log().contains("Tween on 'Mover': loop runs"));
    frames(4); // the defaults stand: 1 s, no delay, no loop
    EXPECT_EQ(obj.transform().position(), (Vec3{1, 0, 0}));
    EXPECT_FALSE(tween::isTweening(obj));
}

TEST_F(TweenTest, EmptyPathStartsNothingAndSaysSo) {
    // The call still returns a handle, so the chained setting must be harmless on a tween that was
    // never started.
    Tween t = tween::moveAlongPath(obj, {}).time(2.f);
    EXPECT_FALSE(t.running());
    EXPECT_FALSE(tween::isTweening(obj));
    EXPECT_TRUE(engine.log().contains("Tween on 'Mover': the path has no points"));
}

// Leaving a scene drops tweens whose owner went with it, without one more update. The object
// marked to survive keeps its tween: 1 s of 2 s gives x = 0.5.
TEST_F(TweenTest, SceneChangeDropsTheLeftSceneTweensAndKeepsSurvivors) {
    GameObject* mover = nullptr;
    engine.scenes().add("A", [&](Engine& e) { mover = &e.createObject("SceneMover"); });
    engine.scenes().add("B", [](Engine& e) { e.createObject("Other"); });
    engine.scenes().loadSceneNow("A");
    GameObject& survivor = engine.createObject("Fader");
    survivor.dontDestroyOnLoad();
    int sceneCalls = 0;
    // The callback counts instead of checking positions, because the object it belongs to no
    // longer exists after the scene change.
    tween::moveTo(*mover, {1, 0, 0}).onUpdate([&](float) { ++sceneCalls; });
    tween::moveTo(survivor, {1, 0, 0}).time(2.f).ease(Ease::Linear);
    engine.scenes().loadSceneNow("B");
    frames(4);
    EXPECT_EQ(sceneCalls, 0);
    EXPECT_FLOAT_EQ(survivor.transform().position().x, 0.5f);
    EXPECT_EQ(tweens.activeCount(), 1u);
}

} // namespace
} // namespace ns
