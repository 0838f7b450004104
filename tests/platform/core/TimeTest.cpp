/*
 * Checks the game clock: scaled and unscaled time, the number of fixed steps that fall into a
 * frame, and the limits on its input. A frame starts with advance(dt), after which
 * beginFixedStep() is called until it returns false, and runFrames wraps that loop for most of the
 * tests. During a fixed step the clock reports fixed time, and the final false call switches it
 * back to frame time. Scaled time that does not fill a whole step is carried over to the next
 * frame.
 */
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace ns {
namespace {

// Runs `frames` frames of `dt` and returns how many fixed steps they ran in total.
int runFrames(Time& t, int frames, float dt) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
        t.advance(dt);
        while (t.beginFixedStep())
            ++steps;
    }
    return steps;
}

TEST(Time, HeadlessSecondRunsFiftyFixedStepsWithNoDrift) {
    Time t(Time::Realtime::Frames);
    // 6 frames of 1/60 s reach exactly 5 steps of 0.02 s: none may slip into the next frame.
    for (int block = 0; block < 600; ++block) {
        // One block is 0.1 s. Checking each block, not just the total, exposes a step that
        // rounding pushes into a neighbouring frame.
        EXPECT_EQ(runFrames(t, 6, Time::kHeadlessFrame), 5) << "block " << block;
    }
    EXPECT_EQ(t.frameCount(), 3600);
    EXPECT_NEAR(t.time(), 60.0f, 1e-3f);
    EXPECT_NEAR(t.realtimeSinceStartup(), 60.0f, 1e-3f);
}

TEST(Time, FrameOfOneFixedStepRunsExactlyOneStepEveryFrame) {
    Time t(Time::Realtime::Frames);
    for (const float scale : {1.0f, 0.5f}) {
        t.setTimeScale(scale);
        for (int i = 0; i < 5000; ++i) {
            // Dividing by the scale keeps the scaled frame at one step: at 0.5 the frame lasts
            // 0.04 s and counts as 0.02 s. Rounding must not add up to a frame with none or two
            // over 5000 frames.
            ASSERT_EQ(runFrames(t, 1, Time::kFixedDeltaTime / scale), 1) << "frame " << i << " scale " << scale;
        }
    }
}

struct StepCase {
    float scale;
    float dt;
    int frames;
    int expectedSteps;
    // In scaled seconds, while dt is unscaled.
    float expectedTime;
};

TEST(Time, FixedStepsFollowScaledTime) {
    // Steps are frames * dt * scale / 0.02. At scale 0.2, 60 frames give 0.2 s and 10 steps; at
    // scale 2, 30 frames give 1 s and 50.
    const StepCase cases[] = {
        {1.0f, 1.0f / 60.0f, 60, 50, 1.0f}, {0.5f, 1.0f / 60.0f, 60, 25, 0.5f}, {0.2f, 1.0f / 60.0f, 60, 10, 0.2f},
        {0.0f, 1.0f / 60.0f, 60, 0, 0.0f},  {1.0f, 0.1f, 10, 50, 1.0f},         {2.0f, 1.0f / 60.0f, 30, 50, 1.0f},
    };
    for (const auto& c : cases) {
        Time t(Time::Realtime::Frames);
        t.setTimeScale(c.scale);
        EXPECT_EQ(runFrames(t, c.frames, c.dt), c.expectedSteps) << "scale " << c.scale << " dt " << c.dt;
        EXPECT_NEAR(t.time(), c.expectedTime, 1e-4f) << "scale " << c.scale;
        EXPECT_NEAR(t.unscaledTime(), c.frames * c.dt, 1e-4f) << "scale " << c.scale;
    }
}

TEST(Time, ZeroScaleFreezesGameTimeButNotRealTime) {
    Time t(Time::Realtime::Frames);
    runFrames(t, 30, Time::kHeadlessFrame);
    const float frozenAt = t.time();
    t.setTimeScale(0.0f);
    EXPECT_EQ(runFrames(t, 120, Time::kHeadlessFrame), 0);
    EXPECT_FLOAT_EQ(t.time(), frozenAt);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), Time::kHeadlessFrame);
    // 30 frames before the freeze and 120 during it: unscaled time has counted them all.
    EXPECT_NEAR(t.unscaledTime(), 150.0f / 60.0f, 1e-4f);
    // Thawing resumes from where it stopped, without a burst of missed steps.
    t.setTimeScale(1.0f);
    // The 0.5 s before the freeze was exactly 25 steps with nothing left over, so six frames give
    // the usual five; a burst would show up as more.
    EXPECT_EQ(runFrames(t, 6, Time::kHeadlessFrame), 5);
}

TEST(Time, FixedStepReportsFixedClockThenFrameAgain) {
    Time t(Time::Realtime::Frames);
    t.advance(0.05f);
    // 0.05 s holds two steps of 0.02 s and leaves 0.01 s.
    EXPECT_EQ(t.fixedStepsDue(), 2);
    ASSERT_TRUE(t.beginFixedStep());
    EXPECT_TRUE(t.inFixedStep());
    EXPECT_NEAR(t.time(), 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.02f);
    // frameTime() keeps giving the time of the frame while time() follows the fixed clock.
    EXPECT_NEAR(t.frameTime(), 0.05, 1e-6);
    ASSERT_TRUE(t.beginFixedStep());
    EXPECT_NEAR(t.time(), 0.04f, 1e-6f);
    EXPECT_FALSE(t.beginFixedStep());
    EXPECT_FALSE(t.inFixedStep());
    EXPECT_NEAR(t.time(), 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.05f);
    // The 0.01 s left over carries into the next frame.
    t.advance(0.01f);
    // 0.01 s carried over plus 0.01 s new makes exactly one step.
    EXPECT_EQ(t.fixedStepsDue(), 1);
}

TEST(Time, LongFrameCountsAsAtMostAThirdOfASecond) {
    Time t(Time::Realtime::Frames);
    t.advance(5.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 5.0f);
    // The cap applies to scaled game time; the unscaled delta above keeps the full 5 s. A third of
    // a second holds 16 whole steps of 0.02 s.
    EXPECT_FLOAT_EQ(t.deltaTime(), Time::kMaximumDeltaTime);
    EXPECT_EQ(t.fixedStepsDue(), 16);
}

TEST(Time, SmoothDeltaTimeFollowsFrameTimesWithoutJumping) {
    Time t(Time::Realtime::Frames);
    runFrames(t, 100, 0.02f);
    EXPECT_NEAR(t.smoothDeltaTime(), 0.02f, 1e-6f);
    // One slow frame must pull the smoothed value up but not all the way to 0.2; a run of normal
    // frames then brings it back.
    t.advance(0.2f);
    EXPECT_GT(t.smoothDeltaTime(), 0.02f);
    EXPECT_LT(t.smoothDeltaTime(), 0.2f);
    runFrames(t, 100, 0.02f);
    EXPECT_NEAR(t.smoothDeltaTime(), 0.02f, 1e-5f);
}

TEST(Time, RejectsNegativeOrNonFiniteInput) {
    Time t;
    EXPECT_THROW(t.advance(-0.01f), std::invalid_argument);
    EXPECT_THROW(t.advance(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(t.setTimeScale(-1.0f), std::invalid_argument);
    EXPECT_THROW(t.setTimeScale(std::numeric_limits<float>::infinity()), std::invalid_argument);
    // A rejected call changes nothing: no frame has been counted and the scale is still 1.
    EXPECT_EQ(t.frameCount(), 0);
    EXPECT_FLOAT_EQ(t.timeScale(), 1.0f);
}

TEST(Time, SteadyRealtimeIsIndependentOfFrameTimes) {
    Time t(Time::Realtime::Steady);
    // Claims a 100 s frame. The steady clock measures real elapsed time, far less than that here,
    // so the claim must not show in it.
    t.advance(100.0f);
    EXPECT_LT(t.realtimeSinceStartup(), 100.0f);
    EXPECT_GE(t.realtimeSinceStartup(), 0.0f);
}

} // namespace
} // namespace ns
