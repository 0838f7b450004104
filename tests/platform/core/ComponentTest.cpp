/*
 * Checks when the engine calls a component's hooks, and how delayed calls and routines follow game
 * time and the life of their object. Recorders append each hook to a shared event list, which the
 * tests compare in exact order and clear between frames. The tests drive time by hand through
 * engine.frame, so the number of fixed steps and the moment a timer fires can be worked out from
 * the frame lengths.
 */
#include "EventRecorder.h"

#include "platform/core/Routine.h"

#include <gtest/gtest.h>

using namespace ns;
using nstest::Events;
using nstest::only;
using nstest::Recorder;

namespace {

// Shorter than the 0.02 s fixed step, so a first frame of this length runs no fixedUpdate.
constexpr float kFrame = 1.0f / 60.0f;

// Members are destroyed in reverse order, so the fixture's pointer to the list goes before the
// engine does. Components that write to the list need their own share of it.
struct Lifecycle : ::testing::Test {
    Engine engine;
    std::shared_ptr<Events> events = nstest::newEvents();
};

TEST_F(Lifecycle, OneFrameRunsHooksInOrder) {
    GameObject& o = engine.createObject("A");
    o.addComponent<Recorder>(events, "a");
    EXPECT_EQ(*events, (Events{"a.awake", "a.onEnable"}));
    events->clear();
    // 0.02 s in one frame: exactly one fixed step, before update.
    engine.frame(0.02f);
    EXPECT_EQ(*events, (Events{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
    events->clear();
    engine.frame(kFrame);
    EXPECT_EQ(only(*events, ".start").size(), 0u);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    engine.createObject("A").addComponent<Recorder>(events, "a");
    // 0.1 s holds five fixed steps of 0.02 s.
    engine.frame(0.1f);
    EXPECT_EQ(only(*events, ".fixedUpdate").size(), 5u);
    events->clear();
    engine.time().setTimeScale(0.5f);
    engine.frame(0.08f); // 0.04 s of game time
    EXPECT_EQ(only(*events, ".fixedUpdate").size(), 2u);
    events->clear();
    // At zero scale no game time builds up for fixed steps, yet update still runs once a frame.
    engine.time().setTimeScale(0.0f);
    engine.frame(0.1f);
    EXPECT_EQ(only(*events, ".fixedUpdate").size(), 0u);
    EXPECT_EQ(only(*events, ".update").size(), 1u);
}

// Adds a Recorder to its object during its own update.
class Spawner : public Component {
    NS_COMPONENT(Spawner)
public:
    explicit Spawner(std::shared_ptr<Events> e) : events(std::move(e)) {}
    void update() override {
        // The flag limits this to the first update; otherwise each frame would add another
        // Recorder.
        if (!done) gameObject().addComponent<Recorder>(events, "late");
        done = true;
    }
    std::shared_ptr<Events> events;
    bool done = false;
};

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsNextFrame) {
    engine.createObject("S").addComponent<Spawner>(events);
    engine.frame(kFrame); // Spawner starts and adds "late": awake + onEnable now, nothing else
    EXPECT_EQ(*events, (Events{"late.awake", "late.onEnable"}));
    events->clear();
    // Two frames add up to 0.033 s, enough for the first fixed step, which the late component
    // receives after its start.
    engine.frame(kFrame);
    EXPECT_EQ(*events, (Events{"late.start", "late.fixedUpdate", "late.update", "late.lateUpdate"}));
}

// Awake comes at once, but start is held back until the component is enabled on an active object,
// here after two frames without it.
TEST_F(Lifecycle, DisabledOrInactiveGetNoUpdatesAndStartWaitsForEnable) {
    GameObject& o = engine.createObject("A");
    auto& rec = o.addComponent<Recorder>(events, "a");
    rec.setEnabled(false);
    EXPECT_EQ(*events, (Events{"a.awake", "a.onEnable", "a.onDisable"}));
    events->clear();
    engine.frame(kFrame);
    EXPECT_TRUE(events->empty());

    rec.setEnabled(true);
    // The component stays enabled itself, but its object going inactive still gives it onDisable.
    o.setActive(false);
    engine.frame(kFrame);
    EXPECT_EQ(*events, (Events{"a.onEnable", "a.onDisable"}));
    events->clear();

    o.setActive(true);
    // The earlier frames left about 0.013 s over; with this 0.02 s that makes 0.033 s, still a
    // single fixed step.
    engine.frame(0.02f);
    EXPECT_EQ(*events, (Events{"a.onEnable", "a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

// A component added under an inactive parent gets no hook at all until the parent is activated.
// Awake belongs to that first activation, and the later deactivation brings onDisable alone.
TEST_F(Lifecycle, InactiveObjectIsAwakenedWhenFirstActivated) {
    GameObject& parent = engine.createObject("P");
    parent.setActive(false);
    GameObject& child = engine.createObject("C", &parent);
    child.addComponent<Recorder>(events, "c");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(events->empty());
    parent.setActive(true);
    EXPECT_EQ(*events, (Events{"c.awake", "c.onEnable"}));
    events->clear();
    parent.setActive(false);
    EXPECT_EQ(*events, (Events{"c.onDisable"}));
}

// Delayed calls and routines through the component.
class Caller : public Component {
    // invoke finds methods by the names listed here. Steps is not among them, as it is started
    // directly as a routine.
    NS_MESSAGES(Caller, NS_MSG(LevelCompleted), NS_MSG(TrackTheSpeed))
public:
    void LevelCompleted() { ++completed; }
    void TrackTheSpeed() { ++tracked; }
    // The counter shows how far the routine has got: 1 on starting, 2 after half a second, 3 one
    // frame later.
    Routine Steps() {
        ++steps;
        co_await WaitForSeconds{0.5f};
        ++steps;
        co_await NextFrame{};
        ++steps;
    }
    int completed = 0, tracked = 0, steps = 0;
};

TEST_F(Lifecycle, DelayedCallsRunTheComponentsOwnOperationInScaledTime) {
    auto& c = engine.createObject("GameManager").addComponent<Caller>();
    c.invoke("LevelCompleted", 0.1f);
    c.invoke("LevelCompleted", 0.1f); // independent: both fire
    // First call after 0.2 s, then one every 0.1 s until cancelled.
    c.invokeRepeating("TrackTheSpeed", 0.2f, 0.1f);
    EXPECT_TRUE(c.isInvoking("LevelCompleted"));
    // Thirty frames are half a second of real time, longer than either delay, yet nothing may fire
    // while game time stands still.
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(c.completed, 0);
    engine.time().setTimeScale(1.0f);
    for (int i = 0; i < 7; ++i)
        engine.frame(kFrame); // ~0.117 s
    EXPECT_EQ(c.completed, 2);
    EXPECT_FALSE(c.isInvoking("LevelCompleted"));
    EXPECT_EQ(c.tracked, 0);
    for (int i = 0; i < 12; ++i)
        engine.frame(kFrame); // ~0.317 s: fired at 0.2 and 0.3
    EXPECT_EQ(c.tracked, 2);
    c.cancelInvoke("TrackTheSpeed");
    for (int i = 0; i < 12; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(c.tracked, 2);
    // Without a name this asks about every pending call, so the repeating one must be gone as
    // well.
    EXPECT_FALSE(c.isInvoking());
}

// A wrong name is reported in the log and does not throw, and no timer is left behind.
TEST_F(Lifecycle, InvokingAnUnknownOperationLogsAndSchedulesNothing) {
    auto& c = engine.createObject("GameManager").addComponent<Caller>();
    c.invoke("NoSuchThing", 0.1f);
    EXPECT_TRUE(engine.log().contains("Caller on \"GameManager\" has no operation"));
    EXPECT_FALSE(c.isInvoking());
}

TEST_F(Lifecycle, RoutinesRunFirstStepAtOnceAndStopWithTheObject) {
    GameObject& o = engine.createObject("T");
    auto& c = o.addComponent<Caller>();
    c.startCoroutine(c.Steps());
    EXPECT_EQ(c.steps, 1);
    for (int i = 0; i < 28; ++i)
        engine.frame(kFrame); // 0.467 s: still waiting
    EXPECT_EQ(c.steps, 1);
    // 0.5 s is nominally 30 frames, but adding up 1/60 in floats can miss it by a frame, so the
    // loop allows a few frames and does not fix the count.
    int frames = 0;
    while (c.steps == 1 && frames < 5) {
        engine.frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(c.steps, 2);
    engine.frame(kFrame); // the NextFrame wait
    EXPECT_EQ(c.steps, 3);

    c.startCoroutine(c.Steps());
    EXPECT_EQ(c.steps, 4);
    // Reactivating does not resume a stopped routine: a full second later the counter is still 4.
    o.setActive(false); // deactivation ends its routines
    o.setActive(true);
    for (int i = 0; i < 60; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(c.steps, 4);

    o.setActive(false);
    // A refused start returns 0, and not even the first step runs.
    EXPECT_EQ(c.startCoroutine(c.Steps()), 0u);
    EXPECT_EQ(c.steps, 4);
    EXPECT_TRUE(engine.log().contains("inactive"));
}

// Both are due after half a second, so the single frame that follows cannot have completed them;
// the counts reach zero because the object was destroyed.
TEST_F(Lifecycle, DestroyDropsPendingCallsAndRoutines) {
    GameObject& o = engine.createObject("T");
    auto& c = o.addComponent<Caller>();
    c.invoke("LevelCompleted", 0.5f);
    c.startCoroutine(c.Steps());
    EXPECT_EQ(engine.scheduler().pendingCount(), 1u);
    EXPECT_EQ(engine.routines().count(), 1u);
    engine.destroy(o);
    engine.frame(kFrame);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
    EXPECT_EQ(engine.routines().count(), 0u);
}

} // namespace
