/*
 * Checks when delayed and repeating calls fire, in what order, and how they are cancelled. The
 * scheduler invokes nothing itself: it hands an owner key and an operation name to a dispatcher,
 * which the fixture uses to log each firing with its frame number. A test schedules calls, steps
 * the clock and the scheduler together through frame(), and then compares the log. Delays are
 * counted in scaled time from the moment of scheduling, so expected frame numbers are offset by
 * the one frame that SetUp has already advanced.
 */
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace ns {
namespace {

struct Fired {
    Scheduler::OwnerKey owner;
    Name operation;
    std::int64_t frame;
    // Memberwise equality lets a test compare whole records, including the frame in which a call
    // fired.
    bool operator==(const Fired&) const = default;
};

// Drives a Scheduler the way the engine does: advance time, (updates), run the delayed calls.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sched.setDispatcher([this](Scheduler::OwnerKey o, Name n) {
            // Logged before the hook runs, so a firing is on record even when onFire throws.
            fired.push_back({o, n, time.frameCount()});
            if (onFire) onFire(o, n);
        });
        // Tests therefore begin in frame 1, and a call due after n frames is logged with frame n +
        // 1.
        time.advance(Time::kHeadlessFrame);
    }
    void frame(float dt = Time::kHeadlessFrame) {
        time.advance(dt);
        sched.run();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    int firedCount(Name n) const {
        int k = 0;
        for (const auto& f : fired)
            k += f.operation == n;
        return k;
    }

    // Must be declared before sched, which is constructed from it.
    Time time{Time::Realtime::Frames};
    Scheduler sched{time};
    std::vector<Fired> fired;
    // Optional hook that lets a test cancel, schedule or throw from inside a firing; while unset,
    // firings are just logged.
    std::function<void(Scheduler::OwnerKey, Name)> onFire;
};

TEST_F(SchedulerTest, FiresOnceAfterItsDelayInScaledTime) {
    sched.schedule(1, "LevelCompleted", 5.0f);
    // 5 s at 60 frames a second is 300 frames, so after 299 the call is still waiting. The next
    // frame fires it, as frame 301.
    frames(299);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(sched.isPending(1, "LevelCompleted"));
    frame();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], (Fired{1, "LevelCompleted", 301}));
    EXPECT_FALSE(sched.isPending(1, "LevelCompleted"));
    frames(600);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, NothingAdvancesAtTimeScaleZero) {
    sched.schedule(1, "FinishAction", 1.0f);
    sched.scheduleRepeating(1, "TrackTheSpeed", 0.5f, 1.0f);
    // These 15 frames use up 0.25 s of both delays before the freeze. The repeating call then
    // needs 15 more frames (14 + 1) to reach 0.5 s, and the single one another 30 (29 + 1) to
    // reach 1 s.
    frames(15);
    time.setTimeScale(0.0f);
    frames(6000);
    EXPECT_TRUE(fired.empty());
    time.setTimeScale(1.0f);
    frames(14);
    EXPECT_EQ(firedCount("TrackTheSpeed"), 0);
    frame();
    EXPECT_EQ(firedCount("TrackTheSpeed"), 1);
    frames(29);
    EXPECT_EQ(firedCount("FinishAction"), 0);
    frame();
    EXPECT_EQ(firedCount("FinishAction"), 1);
}

TEST_F(SchedulerTest, SameNameCallsAreIndependentAndFireInDueThenScheduleOrder) {
    sched.schedule(1, "hideMsg", 1.1f);
    frames(30);
    sched.schedule(1, "hideMsg", 1.1f);
    // After 30 frames another 0.6 s, or 36 frames, ends at frame 66, level with the first hideMsg.
    // The tie goes by order of scheduling, which is why "b" is expected ahead of "a".
    sched.schedule(2, "b", 0.6f); // due 1.1 s after the start, like the first hideMsg but scheduled later
    sched.schedule(3, "a", 0.6f);
    frames(200);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0].operation, Name("hideMsg"));
    EXPECT_EQ(fired[1].operation, Name("b"));
    EXPECT_EQ(fired[2].operation, Name("a"));
    EXPECT_EQ(fired[0].frame, fired[2].frame);
    EXPECT_EQ(fired[3].operation, Name("hideMsg"));
    // Scheduled 30 frames apart with the same delay, the two calls of one name also fire 30 frames
    // apart; the second did not replace the first.
    EXPECT_EQ(fired[3].frame - fired[0].frame, 30);
}

TEST_F(SchedulerTest, RepeatingCallFiresAfterItsDelayThenEveryInterval) {
    sched.scheduleRepeating(1, "TrackTheSpeed", 2.0f, 1.0f);
    frames(60 * 10);
    ASSERT_EQ(firedCount("TrackTheSpeed"), 9); // at 2, 3, ..., 10 s
    // The first firing is at 1 + 120 = 121 for the 2 s delay, then one each 60 frames, with no
    // drift over the run.
    for (std::size_t i = 0; i < fired.size(); ++i)
        EXPECT_EQ(fired[i].frame, 1 + 120 + 60 * static_cast<int>(i));
    EXPECT_TRUE(sched.isPending(1, "TrackTheSpeed"));
}

TEST_F(SchedulerTest, RepeatingCallBehindAfterALongFrameCatchesUpOncePerFrame) {
    sched.scheduleRepeating(1, "tick", 0.1f, 0.05f);
    frame(0.3f); // due at 0.1, 0.15, 0.2, 0.25, 0.3: only one may fire now
    EXPECT_EQ(fired.size(), 1u);
    // Short frames: one firing each until it is back on its timetable, then one per 0.05 s.
    for (int i = 0; i < 4; ++i)
        frame(0.001f);
    // The four short frames bring the time since scheduling to 0.304 s and deliver the firings due
    // at 0.15, 0.2, 0.25 and 0.3.
    EXPECT_EQ(fired.size(), 5u);
    // At 0.305 s the backlog is gone and the next firing is due at 0.35, so nothing happens until
    // the 0.05 s frame takes the clock to 0.355.
    frame(0.001f);
    EXPECT_EQ(fired.size(), 5u);
    frame(0.05f);
    EXPECT_EQ(fired.size(), 6u);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(fired[i].frame, fired[i - 1].frame + 1);
}

TEST_F(SchedulerTest, CancelAndIsPendingWorkPerOwnerAndName) {
    sched.schedule(1, "x", 1.0f);
    sched.schedule(1, "x", 2.0f);
    sched.schedule(1, "y", 1.0f);
    sched.schedule(2, "x", 1.0f);
    // Removes both calls named "x" of owner 1, whatever their due times, and leaves its "y" and
    // the "x" of owner 2.
    sched.cancel(1, "x");
    EXPECT_FALSE(sched.isPending(1, "x"));
    EXPECT_TRUE(sched.isPending(1, "y"));
    EXPECT_TRUE(sched.isPending(2, "x"));
    EXPECT_EQ(sched.pendingCount(), 2u);
    sched.cancelAll(2);
    EXPECT_FALSE(sched.isPending(2));
    EXPECT_TRUE(sched.isPending(1));
    frames(200);
    EXPECT_EQ(fired, (std::vector<Fired>{{1, "y", 61}}));
    EXPECT_FALSE(sched.isPending(1));
}

TEST_F(SchedulerTest, RepeatingCallCanCancelItselfWhileFiring) {
    int n = 0;
    onFire = [&](Scheduler::OwnerKey o, Name op) {
        // A repeating call still counts as pending while it is being dispatched, and a cancel from
        // there must prevent its next firing.
        EXPECT_TRUE(sched.isPending(o, op));
        if (++n == 3) sched.cancel(o, op);
    };
    sched.scheduleRepeating(1, "r", 0.0f, 0.1f);
    frames(120);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(sched.pendingCount(), 0u);
}

TEST_F(SchedulerTest, CallScheduledWhileFiringWaitsForTheNextFrame) {
    onFire = [&](Scheduler::OwnerKey o, Name op) {
        // The new call has zero delay and is due immediately. It still has to wait for the next
        // run, or a call that keeps rescheduling itself could hold up the frame forever.
        if (op == Name("MakeBlackImageTrue")) sched.schedule(o, "MakeBlackImageFalse", 0.0f);
    };
    sched.schedule(1, "now", 0.0f);
    sched.schedule(1, "MakeBlackImageTrue", 0.0f);
    // Run without advancing, so the two zero-delay calls fire in frame 1, and the one scheduled
    // during that run is logged in frame 2.
    sched.run(); // the frame it was scheduled in
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].operation, Name("now"));
    EXPECT_TRUE(sched.isPending(1, "MakeBlackImageFalse"));
    frame();
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[2], (Fired{1, "MakeBlackImageFalse", 2}));
}

TEST_F(SchedulerTest, DroppedOwnersLoseTheirCallsOthersKeepThem) {
    // A scene change: the scene's objects go, the survivors (owner 100) keep their calls.
    for (Scheduler::OwnerKey o = 1; o <= 50; ++o)
        sched.scheduleRepeating(o, "loop", 0.5f, 0.5f);
    sched.schedule(100, "survivor", 2.0f);
    sched.scheduleRepeating(100, "loop", 0.5f, 0.5f);
    frames(60);
    // 51 owners, each firing at 0.5 s and 1 s.
    EXPECT_EQ(firedCount("loop"), 51 * 2);
    sched.dropOwnersIf([](Scheduler::OwnerKey o) { return o != 100; });
    sched.dropOwner(7); // already gone: nothing happens
    fired.clear();
    // The second simulated second holds the survivor's loop at 1.5 s and 2 s and its single call
    // at 2 s; the drop has not reset any of its due times.
    frames(60);
    for (const auto& f : fired)
        EXPECT_EQ(f.owner, 100u);
    EXPECT_EQ(firedCount("survivor"), 1);
    EXPECT_EQ(firedCount("loop"), 2);
}

TEST_F(SchedulerTest, ManyCancelledCallsAreSweptAndOrderSurvives) {
    std::vector<Scheduler::OwnerKey> expected;
    for (Scheduler::OwnerKey o = 0; o < 5000; ++o) {
        // Delays run from 1.00 to 1.96 s, and owners 97 apart share one. The 0.01 s spacing is
        // finer than a frame, so calls with different due times often fire in the same run and
        // still have to come out in due order.
        sched.schedule(o, "c", 1.0f + static_cast<float>(o % 97) * 0.01f);
        // Four owners in five are cancelled, which leaves 1000 live calls scattered among 4000
        // cancelled ones.
        if (o % 5 != 0) sched.cancelAll(o);
    }
    EXPECT_EQ(sched.pendingCount(), 1000u);
    frames(180);
    ASSERT_EQ(fired.size(), 1000u);
    for (std::size_t i = 1; i < fired.size(); ++i) {
        const auto da = fired[i - 1].owner % 97, db = fired[i].owner % 97;
        // A smaller remainder means an earlier due time; with equal remainders the lower owner was
        // scheduled first.
        ASSERT_TRUE(da < db || (da == db && fired[i - 1].owner < fired[i].owner)) << "at " << i;
        EXPECT_EQ(fired[i].owner % 5, 0u);
    }
}

TEST_F(SchedulerTest, DispatcherExceptionLeavesTheRestPending) {
    onFire = [&](Scheduler::OwnerKey, Name op) {
        if (op == Name("bad")) throw std::runtime_error("bad call");
    };
    sched.schedule(1, "bad", 0.0f);
    sched.schedule(1, "good", 0.0f);
    sched.scheduleRepeating(2, "rep", 0.0f, 1.0f);
    EXPECT_THROW(sched.run(), std::runtime_error);
    EXPECT_TRUE(sched.isPending(1, "good"));
    // The call that threw has been used up and is not retried, while those behind it fire in the
    // next frame.
    EXPECT_FALSE(sched.isPending(1, "bad"));
    frame();
    EXPECT_EQ(firedCount("good"), 1);
    EXPECT_EQ(firedCount("rep"), 1);
}

TEST_F(SchedulerTest, RejectsBadDelaysNamingTheProblem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(sched.schedule(1, "x", nan), std::invalid_argument);
    EXPECT_THROW(sched.scheduleRepeating(1, "x", 1.0f, 0.0f), std::invalid_argument);
    EXPECT_THROW(sched.scheduleRepeating(1, "x", 1.0f, -1.0f), std::invalid_argument);
    // Written out instead of EXPECT_THROW because the text is checked too: it has to say that the
    // first delay is at fault, not the interval.
    try {
        sched.scheduleRepeating(1, "x", std::numeric_limits<float>::infinity(), 1.0f);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("first delay"), std::string::npos) << e.what();
    }
    // Refused calls must leave nothing behind in the queue.
    EXPECT_EQ(sched.pendingCount(), 0u);
    sched.schedule(1, "neg", -3.0f); // counts as 0
    sched.run();
    EXPECT_EQ(firedCount("neg"), 1);
}

} // namespace
} // namespace ns
