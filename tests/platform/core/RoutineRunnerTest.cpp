/*
 * Checks how coroutine routines are started, resumed, stopped and freed by a runner that reads its
 * clock from a Time. Owner supplies small routines that leave a trace in a log or a counter, and
 * the fixture's frame() advances the clock before it ticks the runner, the order that lets a
 * waiting routine move on. Routines are started under numeric owner keys, which is how groups of
 * them are counted, stopped or dropped. A start runs the first step immediately, so expected
 * counts include that step as well as one for each later frame.
 */
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ns {
namespace {

// A stand-in for a component: routines are member functions writing to its log.
struct Owner {
    std::vector<std::string> log;
    RoutineRunner* runner = nullptr;
    int counter = 0;

    // The tag is taken by value so that it lives in the coroutine frame; a reference to the
    // caller's temporary would dangle after the first suspension.
    Routine TwoSteps(std::string tag) {
        log.push_back(tag + ":a");
        co_await NextFrame{};
        log.push_back(tag + ":b");
        co_await NextFrame{};
        log.push_back(tag + ":c");
    }
    Routine Waits(float seconds) {
        log.push_back("start");
        co_await WaitForSeconds{seconds};
        log.push_back("done");
    }
    Routine Inner() {
        log.push_back("inner:1");
        co_await WaitForSeconds{0.1f};
        log.push_back("inner:2");
    }
    Routine Outer() {
        log.push_back("outer:1");
        // The inner routine begins within the same step, and when it finishes the outer one
        // carries on in that step too, without losing a frame.
        co_await Inner();
        log.push_back("outer:2");
        co_await NextFrame{};
        log.push_back("outer:3");
    }
    Routine Forever() {
        for (;;) {
            ++counter;
            co_await NextFrame{};
        }
    }
    // Has to be started under owner 1, the key it stops. The stop does not cut the running step
    // short: the body goes on to its next co_await and is not resumed from there.
    Routine StopsItself() {
        log.push_back("before");
        runner->stopAll(1);
        log.push_back("after stop");
        co_await NextFrame{};
        log.push_back("never");
    }
    // Waits a frame first so that the exception comes out of tick() and not out of start().
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine RestartsItself() {
        ++counter;
        co_await WaitForSeconds{1.0f};
        // The counter goes up before the wait, so the chain is three runs long: the third sees 3
        // and starts no other.
        if (counter < 3) runner->start(1, RestartsItself());
    }
};

class RoutineRunnerTest : public ::testing::Test {
protected:
    void frame(float dt = Time::kHeadlessFrame) {
        time.advance(dt);
        runner.tick();
    }
    // Must stay declared above runner, which is constructed from it; members are initialized in
    // declaration order.
    Time time{Time::Realtime::Frames};
    RoutineRunner runner{time};
    Owner o;
    void SetUp() override { o.runner = &runner; }
};

TEST_F(RoutineRunnerTest, FirstStepRunsAtStartThenOneStepPerFrameInStartOrder) {
    time.advance(Time::kHeadlessFrame);
    runner.start(1, o.TwoSteps("x"));
    runner.start(2, o.TwoSteps("y"));
    EXPECT_EQ(o.log, (std::vector<std::string>{"x:a", "y:a"}));
    // The tick of the frame they were started in does not resume them.
    runner.tick();
    EXPECT_EQ(o.log.size(), 2u);
    frame();
    frame();
    // Each routine has three steps: one at start and one in each of the two frames. The last step
    // ends it, so the runner then counts none.
    EXPECT_EQ(o.log, (std::vector<std::string>{"x:a", "y:a", "x:b", "y:b", "x:c", "y:c"}));
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(RoutineRunnerTest, WaitForSecondsCountsScaledTimeAndFreezesAtZeroScale) {
    time.advance(Time::kHeadlessFrame);
    runner.start(1, o.Waits(0.2f));
    int frames = 0;
    while (o.log.size() < 2 && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 12); // 0.2 s at 60 frames a second

    o.log.clear();
    runner.start(1, o.Waits(0.2f));
    // The wait is already running when time freezes. Ten seconds' worth of frames at scale 0 must
    // use up none of its 0.2 s.
    time.setTimeScale(0.0f);
    for (int i = 0; i < 600; ++i)
        frame();
    EXPECT_EQ(o.log, std::vector<std::string>{"start"});
    time.setTimeScale(0.5f);
    frames = 0;
    while (o.log.size() < 2 && frames < 100) {
        frame();
        ++frames;
    }
    // At half scale a frame adds 1/120 s of scaled time, so 0.2 s takes 24 frames, the full wait,
    // as nothing elapsed during the freeze.
    EXPECT_EQ(frames, 24);
}

TEST_F(RoutineRunnerTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
    time.advance(Time::kHeadlessFrame);
    runner.start(1, o.Waits(0.0f));
    runner.tick();
    EXPECT_EQ(o.log, std::vector<std::string>{"start"});
    frame();
    EXPECT_EQ(o.log, (std::vector<std::string>{"start", "done"}));
}

TEST_F(RoutineRunnerTest, NestedRoutineRunsToItsEndBeforeTheOuterCarriesOn) {
    time.advance(Time::kHeadlessFrame);
    runner.start(1, o.Outer());
    EXPECT_EQ(o.log, (std::vector<std::string>{"outer:1", "inner:1"}));
    // Five frames make about 0.083 s, short of the inner 0.1 s wait; the sixth reaches it.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(o.log.size(), 2u);
    frame(); // 0.1 s after the inner wait began
    EXPECT_EQ(o.log, (std::vector<std::string>{"outer:1", "inner:1", "inner:2", "outer:2"}));
    frame();
    EXPECT_EQ(o.log.back(), "outer:3");
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(RoutineRunnerTest, StoppingAndDroppingOwnersEndsOnlyTheirRoutines) {
    time.advance(Time::kHeadlessFrame);
    Owner other;
    const auto a = runner.start(1, o.Forever());
    const auto b = runner.start(1, o.Outer()); // suspended inside its nested routine
    runner.start(2, other.Forever());
    // The nested routine is not counted separately: Forever and Outer make two, although Inner is
    // suspended inside Outer.
    EXPECT_EQ(runner.count(1), 2u);
    runner.dropOwner(1);
    EXPECT_FALSE(runner.isRunning(a));
    EXPECT_FALSE(runner.isRunning(b));
    EXPECT_EQ(runner.count(), 1u);
    const int before = o.counter;
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(o.counter, before);
    // One step at start plus one in each of the ten frames; dropping owner 1 did not disturb owner
    // 2.
    EXPECT_EQ(other.counter, 11);

    const auto c = runner.start(3, o.Forever());
    EXPECT_TRUE(runner.stop(c));
    // A second stop of the same handle finds nothing left to stop and reports false.
    EXPECT_FALSE(runner.stop(c));
    runner.dropOwnersIf([](RoutineRunner::OwnerKey k) { return k == 2; });
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(RoutineRunnerTest, RoutineCanStopItsOwnOwnerFromInside) {
    time.advance(Time::kHeadlessFrame);
    runner.start(1, o.Forever());
    runner.start(1, o.StopsItself());
    EXPECT_EQ(o.log, (std::vector<std::string>{"before", "after stop"}));
    // The routine stops its owner while its own first step is still executing inside start(), so
    // it must not be left registered once that step returns.
    EXPECT_EQ(runner.count(), 0u);
    frame();
    EXPECT_EQ(o.log.size(), 2u);
}

TEST_F(RoutineRunnerTest, ExceptionEndsOnlyTheThrowingRoutine) {
    time.advance(Time::kHeadlessFrame);
    runner.start(1, o.Throws());
    runner.start(2, o.Forever());
    // Advance and tick are called separately, not through frame(), so that the expectation covers
    // the tick alone.
    time.advance(Time::kHeadlessFrame);
    EXPECT_THROW(runner.tick(), std::runtime_error);
    EXPECT_EQ(runner.count(), 1u);
    EXPECT_EQ(o.counter, 2); // the other routine still stepped that frame
    frame();
    EXPECT_EQ(o.counter, 3);
}

TEST_F(RoutineRunnerTest, RoutineStartedFromARoutineRunsItsFirstStepAtOnce) {
    time.advance(Time::kHeadlessFrame);
    runner.start(1, o.RestartsItself());
    EXPECT_EQ(o.counter, 1);
    // Four seconds of frames for three one-second waits: the counter is 1 at start, 2 after one
    // second and 3 after two, and the last run ends after three.
    for (int i = 0; i < 60 * 4; ++i)
        frame();
    EXPECT_EQ(o.counter, 3);
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(RoutineRunnerTest, FramesOfUnfinishedRoutinesAreFreed) {
    // Under ASan a leaked coroutine frame fails this test.
    auto probe = std::make_shared<int>(0);
    // The pointer is a parameter, so each coroutine frame keeps its own copy and use_count() tells
    // how many frames are alive.
    auto holder = [](std::shared_ptr<int> p) -> Routine {
        for (;;) {
            ++*p;
            co_await NextFrame{};
        }
    };
    {
        Time t;
        RoutineRunner r(t);
        r.start(1, holder(probe));
        r.start(2, holder(probe));
        r.stopAll(1);
        // The local probe plus the frame of owner 2; stopping owner 1 has already released its
        // copy.
        EXPECT_EQ(probe.use_count(), 2);
        Routine neverStarted = holder(probe);
        // A routine that was never started already has a frame holding its argument, so that must
        // be released as well.
        EXPECT_EQ(probe.use_count(), 3);
    }
    // Leaving the block destroys the unstarted routine and then the runner with its suspended one,
    // which leaves the local probe as sole holder.
    EXPECT_EQ(probe.use_count(), 1);
    EXPECT_THROW(runner.start(1, Routine{}), std::invalid_argument);
    EXPECT_THROW(WaitForSeconds{std::numeric_limits<float>::quiet_NaN()}, std::invalid_argument);
}

} // namespace
} // namespace ns
