/*
 * Checks the animation state machine from its declaration to the pose it writes. A controller
 * holds parameters, states with clips and transitions; an Animator built on it validates it, keeps
 * its own parameter values and moves through the states as time passes. The tests mostly call
 * step() directly to control the time exactly, and go through engine.frame() where time scale or
 * enabling matters. A step looks at the transitions first and then advances the state it ends up
 * in by the whole step, and many of the expected numbers below rest on that order.
 */
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ns;

namespace {

using Cmp = AnimatorController::Test;

// A coach door: closed, sliding open over 0.5 s, open; "Open" and "Close" triggers.
std::shared_ptr<AnimatorController> doorController() {
    auto c = std::make_shared<AnimatorController>("Door");
    c->addTrigger("Open").addTrigger("Close");
    // The state added first is the default, so a door starts here. A single key holds its value
    // for the whole state, which keeps the door at its resting place.
    c->addState("Closed", 1.f).clip.position({{0.f, {0, 0, 0}}});
    c->addState("Opening", 0.5f).clip.position({{0.f, {0, 0, 0}}, {0.5f, {1, 0, 0}}});
    c->addState("Open", 1.f).clip.position({{0.f, {1, 0, 0}}});
    c->addState("Closing", 0.5f).clip.position({{0.f, {1, 0, 0}}, {0.5f, {0, 0, 0}}});
    c->addTransition("Closed", "Opening").ifTrigger("Open");
    // Exit times are counted in lengths of the state, not in seconds: 1 means the whole 0.5 s of
    // "Opening" has been played.
    c->addTransition("Opening", "Open").atExitTime(1.f);
    c->addTransition("Open", "Closing").ifTrigger("Close");
    c->addTransition("Closing", "Closed").atExitTime(1.f);
    return c;
}

// A walker: "CurAnim" picks the state, "Transit" switches to it.
std::shared_ptr<AnimatorController> characterController() {
    auto c = std::make_shared<AnimatorController>("Character");
    c->addInteger("CurAnim").addTrigger("Transit");
    c->addState("Idle", 2.f, true);
    // The body rises to 0.1 at half a second and sinks back, so a quarter of a second in it stands
    // at 0.05.
    c->addState("Walk", 1.f, true).clip.position({{0.f, {0, 0, 0}}, {0.5f, {0, 0.1f, 0}}, {1.f, {0, 0, 0}}});
    // Both conditions must hold. The integer alone does not switch, and the trigger alone does not
    // say where to go.
    c->addAnyStateTransition("Idle").ifTrigger("Transit").ifEquals("CurAnim", 0);
    c->addAnyStateTransition("Walk").ifTrigger("Transit").ifEquals("CurAnim", 1);
    return c;
}

// The engine owns the object, so it is declared before the reference that is taken from it.
class AnimatorFixture : public ::testing::Test {
protected:
    Engine engine;
    GameObject& obj = engine.createObject("Door");
};

} // namespace

TEST(AnimatorController, ValidateNamesWhatIsWrong) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*build)(AnimatorController&);
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no states", [](AnimatorController&) {}, "no states"},
        {"missing default",
         [](AnimatorController& c) {
             c.addState("A", 1.f);
             // Naming a state that does not exist is accepted here; the mistake comes to light in
             // validate(), so states and transitions may be declared in any order.
             c.setDefaultState("B");
         },
         "default state \"B\""},
        {"unknown target",
         [](AnimatorController& c) {
             // The parameter is declared so that the missing target state is the one thing wrong
             // with this controller.
             c.addBool("b");
             c.addState("A", 1.f);
             c.addTransition("A", "Nowhere").ifTrue("b");
         },
         "no state \"Nowhere\""},
        {"unknown source",
         [](AnimatorController& c) {
             c.addBool("b");
             c.addState("A", 1.f);
             c.addTransition("Gone", "A").ifTrue("b");
         },
         "no state \"Gone\""},
        {"unknown parameter",
         [](AnimatorController& c) {
             c.addState("A", 1.f);
             c.addState("B", 1.f);
             c.addTransition("A", "B").ifTrigger("Opne");
         },
         "no parameter \"Opne\""},
        {"test of the wrong type",
         [](AnimatorController& c) {
             c.addInteger("n");
             c.addState("A", 1.f);
             c.addState("B", 1.f);
             c.addTransition("A", "B").ifTrigger("n");
         },
         "does not fit its type"},
        {"would fire every step",
         [](AnimatorController& c) {
             c.addState("A", 1.f);
             c.addState("B", 1.f);
             // With neither a condition nor an exit time, nothing would hold this transition back.
             c.addTransition("A", "B");
         },
         "neither a condition nor an exit time"},
    };
    for (const auto& tc : cases) {
        AnimatorController c("Lever");
        tc.build(c);
        // A controller that passes is recorded with ADD_FAILURE, which does not end the test, so
        // the remaining cases still run. The message must name the controller as well as the
        // mistake.
        try {
            c.validate();
            ADD_FAILURE() << tc.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("'Lever'"), std::string::npos) << tc.what << ": " << msg;
            EXPECT_NE(msg.find(tc.message), std::string::npos) << tc.what << ": " << msg;
        }
    }
}

TEST(AnimatorController, RejectsBadDeclarations) {
    AnimatorController c("Door");
    c.addTrigger("Open");
    // Parameter names are shared between the types: a bool may not take the name of a trigger.
    EXPECT_THROW(c.addBool("Open"), std::invalid_argument);
    c.addState("Closed", 1.f);
    EXPECT_THROW(c.addState("Closed", 1.f), std::invalid_argument);
    // Normalized time is measured against the state's length, so a length of zero is refused.
    EXPECT_THROW(c.addState("Zero", 0.f), std::invalid_argument);
    AnimationClip clip;
    // Keys must be given in order of time, and a track needs at least one.
    EXPECT_THROW(clip.position({{0.5f, {}}, {0.2f, {}}}), std::invalid_argument);
    EXPECT_THROW(clip.position({}), std::invalid_argument);
    // The Animator validates its controller on construction, so one without states is refused
    // before it can be stepped.
    EXPECT_THROW(Animator(std::make_shared<AnimatorController>("Empty")), std::invalid_argument);
}

TEST_F(AnimatorFixture, StartsInTheDefaultStateWithParameterDefaults) {
    auto c = std::make_shared<AnimatorController>("Lever");
    c->addBool("Breaking", true).addInteger("Gear", 3).addFloat("Pull", 0.25f);
    c->addState("Up", 1.f).clip.eulerAngles({{0.f, {0, 0, 0}}});
    c->addState("Down", 1.f).clip.eulerAngles({{0.f, {30, 0, 0}}});
    // Without this call the Animator would start in "Up", the state added first, and the object
    // would keep an angle of 0.
    c->setDefaultState("Down");
    auto& a = obj.addComponent<Animator>(c);
    EXPECT_EQ(a.currentStateName(), "Down");
    EXPECT_TRUE(a.getBool("Breaking"));
    EXPECT_EQ(a.getInteger("Gear"), 3);
    EXPECT_FLOAT_EQ(a.getFloat("Pull"), 0.25f);
    a.step(0.01f);
    EXPECT_NEAR(obj.transform().localEulerAngles().x, 30.f, 1e-3f);
}

TEST_F(AnimatorFixture, BoolTransitionsBothWays) {
    auto c = std::make_shared<AnimatorController>("Lever");
    c->addBool("Breaking");
    c->addState("Released", 1.f);
    c->addState("Pressed", 1.f);
    c->addTransition("Released", "Pressed").ifTrue("Breaking");
    c->addTransition("Pressed", "Released").ifFalse("Breaking");
    auto& a = obj.addComponent<Animator>(c);
    // "Breaking" was declared without a value and starts false, so this step leaves the lever
    // released.
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Released"));
    a.setBool("Breaking", true);
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Pressed"));
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Pressed")) << "a bool is not consumed, but it also does not leave its state";
    a.setBool("Breaking", false);
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Released"));
}

TEST_F(AnimatorFixture, IntegerAndFloatTests) {
    // One comparison of a parameter with a threshold, and whether the transition is expected to be
    // taken. The equal values for Greater and Less show that both are strict.
    struct Case {
        Cmp test;
        float threshold;
        float value;
        bool taken;
    };
    const std::vector<Case> cases = {
        {Cmp::Equals, 2, 2, true},    {Cmp::Equals, 2, 1, false}, {Cmp::NotEqual, 2, 1, true},
        {Cmp::NotEqual, 2, 2, false}, {Cmp::Greater, 2, 3, true}, {Cmp::Greater, 2, 2, false},
        {Cmp::Less, 2, 1, true},      {Cmp::Less, 2, 2, false},
    };
    for (bool useFloat : {false, true}) {
        for (const auto& tc : cases) {
            // Equals and NotEqual are tried on integers alone; floats get the two ordering tests.
            if (useFloat && (tc.test == Cmp::Equals || tc.test == Cmp::NotEqual)) continue;
            auto c = std::make_shared<AnimatorController>("Gauge");
            if (useFloat)
                c->addFloat("v");
            else
                c->addInteger("v");
            c->addState("A", 1.f);
            c->addState("B", 1.f);
            // The condition is pushed directly because the comparison comes from the table, where
            // the ifEquals style of call would fix it in the code.
            c->addTransition("A", "B").conditions.push_back({"v", tc.test, tc.threshold});
            // Every case gets an object of its own, so no Animator from an earlier case drives it.
            GameObject& o = engine.createObject("Gauge");
            auto& a = o.addComponent<Animator>(c);
            if (useFloat)
                a.setFloat("v", tc.value);
            else
                a.setInteger("v", int(tc.value));
            a.step(0.1f);
            EXPECT_EQ(a.isInState("B"), tc.taken)
                << (useFloat ? "float" : "int") << " test " << int(tc.test) << " value " << tc.value;
        }
    }
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionThatUsesIt) {
    // A toggle: the same trigger leads both ways, so a trigger that is not consumed would bounce back.
    auto c = std::make_shared<AnimatorController>("Toggle");
    c->addTrigger("Flip").addTrigger("Unused");
    c->addState("Off", 1.f);
    c->addState("On", 1.f);
    c->addTransition("Off", "On").ifTrigger("Flip");
    c->addTransition("On", "Off").ifTrigger("Flip");
    auto& a = obj.addComponent<Animator>(c);
    a.setTrigger("Flip");
    a.setTrigger("Unused");
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("On"));
    EXPECT_FALSE(a.isTriggerSet("Flip"));
    EXPECT_TRUE(a.isTriggerSet("Unused")) << "a trigger no transition read stays set";
    // Five is odd on purpose of the check: were "Flip" still set and followed on every step, the
    // toggle would end on "Off".
    for (int i = 0; i < 5; ++i)
        a.step(0.1f);
    EXPECT_TRUE(a.isInState("On"));
    // Set and cleared again before any step, so no transition gets to see it.
    a.setTrigger("Flip");
    a.resetTrigger("Flip");
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("On")) << "resetTrigger clears it";
}

TEST_F(AnimatorFixture, DoorOpensThroughExitTimeAndCloses) {
    auto& a = obj.addComponent<Animator>(doorController());
    a.setTrigger("Open");
    // The transition is taken at the start of the step and the new state gets the full 0.125 s,
    // which is 0.25 of its 0.5 s.
    a.step(0.125f);
    EXPECT_TRUE(a.isInState("Opening"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    a.step(0.25f);
    EXPECT_TRUE(a.isInState("Opening")) << "exit time 1 not reached at 0.375 of 0.5 s";
    // The time was 0.375 s when this step looked at the transitions, so the door reaches its end
    // but is still in "Opening". The next step finds the exit time met and leaves.
    a.step(0.125f); // reaches the end
    EXPECT_TRUE(a.isInState("Opening"));
    EXPECT_TRUE(approx(obj.transform().localPosition(), {1, 0, 0}));
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Open"));
    EXPECT_TRUE(approx(obj.transform().localPosition(), {1, 0, 0}));
    a.setTrigger("Close");
    // Half of the 0.5 s closing slide, so the door stands halfway between 1 and 0.
    a.step(0.25f);
    EXPECT_TRUE(a.isInState("Closing"));
    EXPECT_TRUE(approx(obj.transform().localPosition(), {0.5f, 0, 0}));
}

TEST_F(AnimatorFixture, ExitTimeAndConditionMustBothHold) {
    auto c = std::make_shared<AnimatorController>("Wave");
    c->addBool("Stop");
    c->addState("Waving", 1.f, true);
    c->addState("Still", 1.f);
    // The state loops every second, and its time counts on across the loops, so exit time 2 is
    // reached after 2 s.
    c->addTransition("Waving", "Still").atExitTime(2.f).ifTrue("Stop");
    auto& a = obj.addComponent<Animator>(c);
    a.setBool("Stop", true);
    // Time goes to 1.5 s here. The next step checks at 1.5, short of 2, and ends at 1.6 although
    // "Stop" is set.
    a.step(1.5f);
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Waving")) << "exit time 2 means two loops";
    a.setBool("Stop", false);
    // Brings the time to 2.2 s. The following step checks the exit time at 2.2, finds it met, and
    // is held back by "Stop" alone.
    a.step(0.6f);
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Waving")) << "past the exit time but the condition fails";
    a.setBool("Stop", true);
    // An exit time once passed stays passed: the transition is taken as soon as the condition
    // holds, not at the end of the next loop.
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Still"));
}

TEST_F(AnimatorFixture, AnyStateTransitionsPickTheStateChosenByTheInteger) {
    auto& a = obj.addComponent<Animator>(characterController());
    a.setInteger("CurAnim", 1);
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Idle")) << "no switch without the trigger";
    a.setTrigger("Transit");
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Walk"));
    EXPECT_FALSE(a.isTriggerSet("Transit"));
    // Into the state it is already in: not taken, so the trigger waits.
    a.setTrigger("Transit");
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Walk"));
    EXPECT_NEAR(a.stateTime(), 0.2f, 1e-5f) << "the walk was not restarted";
    EXPECT_TRUE(a.isTriggerSet("Transit"));
    // The trigger left over from above is still set, so changing the integer is enough to switch
    // to "Idle".
    a.setInteger("CurAnim", 0);
    a.step(0.1f);
    EXPECT_TRUE(a.isInState("Idle"));
}

TEST_F(AnimatorFixture, KeyTrackValuesAtKeysAndBetween) {
    auto c = std::make_shared<AnimatorController>("Bob");
    auto& s = c->addState("Move", 1.f);
    s.clip.position({{0.f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.f, {1, 2, 0}}});
    // The track is blended as angles. As rotations, 0 and 360 degrees are the same, and blending
    // those would give no turn at all; here a quarter of the time gives 90 degrees.
    s.clip.eulerAngles({{0.f, {0, 0, 0}}, {1.f, {0, 360, 0}}});
    // The second argument names the child object this track moves, so the leaf must carry exactly
    // this name.
    s.clip.scale({{0.f, {1, 1, 1}}, {1.f, {3, 1, 1}}}, "Leaf");
    GameObject& leaf = engine.createObject("Leaf", &obj);
    auto& a = obj.addComponent<Animator>(c);
    struct Sample {
        float time;
        Vec3 position;
        float yaw;
        float scaleX;
    };
    // Values run straight between keys: at 0.75 s the position is halfway from (1, 0, 0) to (1, 2,
    // 0). The sample at 1.5 s lies past the end of a state that does not loop and holds the last
    // key.
    const std::vector<Sample> samples = {
        {0.25f, {0.5f, 0, 0}, 90.f, 1.5f}, {0.5f, {1, 0, 0}, 180.f, 2.f}, {0.75f, {1, 1, 0}, 270.f, 2.5f},
        {1.0f, {1, 2, 0}, 0.f, 3.f},       {1.5f, {1, 2, 0}, 0.f, 3.f},
    };
    float now = 0.f;
    for (const auto& sm : samples) {
        // Steps by the difference to the previous sample, so that the state's time lands on the
        // sample's own time.
        a.step(sm.time - now);
        now = sm.time;
        EXPECT_TRUE(approx(obj.transform().localPosition(), sm.position, 1e-4f)) << "t=" << sm.time;
        // Compares the angle between the two rotations, because the same rotation can be written
        // with different Euler angles, such as 0 and 360.
        EXPECT_NEAR(Quat::angle(obj.transform().localRotation(), Quat::euler(0, sm.yaw, 0)), 0.f, 0.05f)
            << "t=" << sm.time;
        EXPECT_NEAR(leaf.transform().localScale().x, sm.scaleX, 1e-4f) << "t=" << sm.time;
    }
}

TEST_F(AnimatorFixture, LoopingStateWraps) {
    auto& a = obj.addComponent<Animator>(characterController());
    a.play("Walk");
    a.step(1.25f);
    // Normalized time keeps counting past 1, while the clip is read at the wrapped time: 1.25 s
    // into a 1 s loop is 0.25 s, where the bob is at 0.05.
    EXPECT_NEAR(a.normalizedTime(), 1.25f, 1e-5f);
    EXPECT_NEAR(obj.transform().localPosition().y, 0.05f, 1e-5f);
}

TEST_F(AnimatorFixture, TimeScaleZeroStandsStill) {
    auto& a = obj.addComponent<Animator>(doorController());
    engine.frame(0.1f);
    a.setTrigger("Open");
    engine.time().setTimeScale(0.f);
    for (int i = 0; i < 10; ++i)
        engine.frame(0.1f);
    EXPECT_TRUE(a.isInState("Closed"));
    EXPECT_TRUE(a.isTriggerSet("Open"));
    engine.time().setTimeScale(1.f);
    // The first frame takes the waiting trigger and plays 0.1 s of "Opening", the second brings it
    // to 0.2 s of 0.5 s, which puts the door at 0.4.
    engine.frame(0.1f);
    engine.frame(0.1f);
    EXPECT_TRUE(a.isInState("Opening"));
    EXPECT_NEAR(obj.transform().localPosition().x, 0.4f, 1e-4f);
    engine.time().setTimeScale(0.f);
    engine.frame(0.1f);
    EXPECT_NEAR(obj.transform().localPosition().x, 0.4f, 1e-4f);
    EXPECT_NEAR(a.stateTime(), 0.2f, 1e-5f);
}

TEST_F(AnimatorFixture, SpeedScalesPlayAndDisabledAnimatorHolds) {
    auto& a = obj.addComponent<Animator>(doorController());
    a.play("Opening");
    a.setSpeed(2.f);
    // At double speed a frame of 0.1 s plays 0.2 s of the 0.5 s slide, hence 0.4.
    engine.frame(0.1f);
    EXPECT_NEAR(obj.transform().localPosition().x, 0.4f, 1e-4f);
    a.setEnabled(false);
    engine.frame(0.1f);
    EXPECT_NEAR(obj.transform().localPosition().x, 0.4f, 1e-4f);
    EXPECT_THROW(a.setSpeed(-1.f), std::invalid_argument);
}

TEST_F(AnimatorFixture, UnknownOrMistypedParameterWarnsOnceAndChangesNothing) {
    auto& a = obj.addComponent<Animator>(doorController());
    // The same misspelt name is used twice to show that the warning is given once. The call below
    // uses a name that exists but with the wrong type, which must leave the trigger unset.
    a.setBool("Opne", true);
    a.setBool("Opne", true);
    a.setInteger("Open", 1);
    int warnings = 0;
    for (const auto& line : engine.log().lines())
        if (line.text.find("Opne") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(engine.log().contains("'Door'"));
    EXPECT_TRUE(engine.log().contains("\"Open\" is a trigger"));
    EXPECT_FALSE(a.isTriggerSet("Open"));
}

namespace {

// Receives clip events by method name. NS_MESSAGES lists the methods that can be reached this way,
// one without an argument and one that takes the event's float.
struct EventCounter : Component {
    NS_MESSAGES(EventCounter, NS_MSG(Step), NS_MSG(slowMotion))
    void Step() { ++steps; }
    void slowMotion(float v) { lastValue = v; }
    int steps = 0;
    float lastValue = 0.f;
};

} // namespace

TEST_F(AnimatorFixture, EventsFireWhenPassedOncePerLoop) {
    auto c = std::make_shared<AnimatorController>("Walker");
    // Events need not be declared in order of time: the one at 0.25 comes after the one at 0.5.
    c->addState("Walk", 1.f, true).clip.event(0.f, "Step").event(0.5f, "Step").event(0.25f, "slowMotion", 0.5f);
    auto& counter = obj.addComponent<EventCounter>();
    auto& a = obj.addComponent<Animator>(c);
    a.step(0.1f);
    EXPECT_EQ(counter.steps, 1) << "the event at time 0 fires on entry";
    // Lands on 0.5 s exactly, and the event there counts as passed. The long step below starts
    // from 0.5 and does not fire it a second time for the same loop.
    a.step(0.4f);
    EXPECT_EQ(counter.steps, 2);
    EXPECT_FLOAT_EQ(counter.lastValue, 0.5f);
    a.step(1.0f); // 0.5 -> 1.5: the loop start and 0.5 again
    EXPECT_EQ(counter.steps, 4);
}

TEST_F(AnimatorFixture, CopiesKeepStateAndParameters) {
    auto& a = obj.addComponent<Animator>(characterController());
    a.setInteger("CurAnim", 1);
    a.setTrigger("Transit");
    a.step(0.3f);
    GameObject& copy = engine.instantiate(obj);
    auto* b = copy.getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isInState("Walk"));
    EXPECT_EQ(b->getInteger("CurAnim"), 1);
    // The copy shares the controller, the declaration of states, but holds its own parameter
    // values, so the change below does not reach the original.
    EXPECT_EQ(b->controller(), a.controller());
    b->setInteger("CurAnim", 0);
    EXPECT_EQ(a.getInteger("CurAnim"), 1);
}
