/*
 * Checks how messages travel through an object tree, and how active state, component queries,
 * layers and the keep-on-load mark behave on it. The Train fixture puts one Recorder on each of
 * its four objects, labelled with the object's name, so the shared list reads as the order of the
 * visit. sendMessage and broadcastMessage also return the number of operations they called.
 * Meddler changes the tree from inside a broadcast to show what a running walk still reaches.
 */
#include "EventRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ns;
using nstest::Events;
using nstest::only;
using nstest::Recorder;

namespace {

// Declaration order matters: each child's initialiser uses its parent, and creating coach1 before
// coach2 fixes the sibling order that broadcasts follow.
struct Train : ::testing::Test {
    Engine engine;
    std::shared_ptr<Events> events = nstest::newEvents();
    // Train -> {Coach1 -> {Wheel1}, Coach2}
    GameObject& train = engine.createObject("Train");
    GameObject& coach1 = engine.createObject("Coach1", &train);
    GameObject& wheel1 = engine.createObject("Wheel1", &coach1);
    GameObject& coach2 = engine.createObject("Coach2", &train);
    void SetUp() override {
        for (GameObject* o : {&train, &coach1, &wheel1, &coach2})
            o->addComponent<Recorder>(events, o->name());
        // Adding the Recorders already ran hooks; clearing here lets each test compare only what
        // it caused itself.
        events->clear();
    }
};

// Coach1's subtree is finished before the next sibling, so Wheel1 comes ahead of Coach2.
TEST_F(Train, BroadcastReachesTheWholeSubtreeDepthFirst) {
    EXPECT_EQ(train.broadcastMessage("Ping"), 4);
    EXPECT_EQ(*events, (Events{"Train.Ping", "Coach1.Ping", "Wheel1.Ping", "Coach2.Ping"}));
}

// Components on one object are called in the order they were added, and the child Wheel1 is not
// reached. An unknown name is no error; it just counts 0.
TEST_F(Train, SendMessageReachesOnlyThatObjectAndEveryComponentOnIt) {
    coach1.addComponent<Recorder>(events, "Coach1b");
    events->clear();
    EXPECT_EQ(coach1.sendMessage("Ping"), 2);
    EXPECT_EQ(*events, (Events{"Coach1.Ping", "Coach1b.Ping"}));
    EXPECT_EQ(coach1.sendMessage("Unknown"), 0);
}

// Activity is judged over the whole chain of parents, so hiding coach1 cuts off wheel1 as well and
// leaves two receivers of four. Disabling a component does not stop messages to it.
TEST_F(Train, InactiveObjectsReceiveNothingDisabledComponentsStillDo) {
    coach1.setActive(false);
    coach2.getComponent<Recorder>()->setEnabled(false);
    events->clear();
    train.broadcastMessage("Ping");
    EXPECT_EQ(*events, (Events{"Train.Ping", "Coach2.Ping"}));
    events->clear();
    EXPECT_EQ(wheel1.sendMessage("Ping"), 0); // active itself, but its parent is not
    EXPECT_TRUE(events->empty());
}

// The argument count must match in either direction: Set without an argument and Ping with one
// both count 0. The type may differ, as the int 0 arrives as false.
TEST_F(Train, MessagesWithAnArgumentReachOnlyOperationsTakingOne) {
    train.broadcastMessage("Set", true);
    EXPECT_EQ(only(*events, ".Set(true)").size(), 4u);
    events->clear();
    // No argument: the one-argument Set does not match; an int converts to bool.
    EXPECT_EQ(train.sendMessage("Set"), 0);
    EXPECT_EQ(train.sendMessage("Set", 0), 1);
    EXPECT_EQ(*events, (Events{"Train.Set(false)"}));
    EXPECT_EQ(train.sendMessage("Ping", 1.5f), 0);
}

// Receivers that change the tree in the middle of a broadcast.
class Meddler : public Component {
    NS_MESSAGES(Meddler, NS_MSG(Ping))
public:
    enum class Act { HideSibling, DestroySibling, SpawnChild, ReparentSiblingHere };
    Meddler(Act a, GameObject* s) : act(a), sibling(s) {}
    void Ping() {
        switch (act) {
        case Act::HideSibling:
            sibling->setActive(false);
            break;
        case Act::DestroySibling:
            engine().destroy(sibling);
            break;
        case Act::SpawnChild:
            // The new object carries the same act, so a walk that reached it would spawn another
            // and go on without end. This act does not use sibling, hence the null.
            engine().createObject("Spawned", &gameObject()).addComponent<Meddler>(act, nullptr);
            break;
        case Act::ReparentSiblingHere:
            sibling->transform().setParent(&transform());
            break;
        }
    }
    Act act;
    GameObject* sibling;
};

// The Meddler sits on Wheel1 behind its Recorder. The change thus comes after "Wheel1.Ping" is
// logged and just before the turn of Coach2, the one receiver left.
TEST_F(Train, BroadcastIsSafeWhenReceiversChangeTheTree) {
    struct Case {
        Meddler::Act act;
        Events expected;
    };
    const Case cases[] = {
        // Coach2 is hidden before its turn: it receives nothing.
        {Meddler::Act::HideSibling, {"Train.Ping", "Coach1.Ping", "Wheel1.Ping", "Coach2.onDisable"}},
        // Destruction waits for the end of the frame: Coach2 still receives.
        {Meddler::Act::DestroySibling, {"Train.Ping", "Coach1.Ping", "Wheel1.Ping", "Coach2.Ping"}},
        // New objects are not part of the walk that created them.
        {Meddler::Act::SpawnChild, {"Train.Ping", "Coach1.Ping", "Wheel1.Ping", "Coach2.Ping"}},
        // The walk follows the tree as it was when the broadcast began.
        {Meddler::Act::ReparentSiblingHere, {"Train.Ping", "Coach1.Ping", "Wheel1.Ping", "Coach2.Ping"}},
    };
    for (const Case& c : cases) {
        // Each act alters the tree for good, so every case builds its own engine, list and tree
        // instead of using the fixture's.
        Engine e;
        auto ev = nstest::newEvents();
        GameObject& t = e.createObject("Train");
        GameObject& c1 = e.createObject("Coach1", &t);
        GameObject& w1 = e.createObject("Wheel1", &c1);
        GameObject& c2 = e.createObject("Coach2", &t);
        for (GameObject* o : {&t, &c1, &w1, &c2})
            o->addComponent<Recorder>(ev, o->name());
        w1.addComponent<Meddler>(c.act, &c2);
        ev->clear();
        t.broadcastMessage("Ping");
        EXPECT_EQ(*ev, c.expected) << static_cast<int>(c.act);
        // Carries out the deferred destroy, so the altered tree also goes through a full frame.
        e.frame(1.f / 60.f);
    }
}

TEST_F(Train, ActiveInHierarchyFollowsAncestors) {
    train.setActive(false);
    EXPECT_TRUE(wheel1.activeSelf());
    EXPECT_FALSE(wheel1.activeInHierarchy());
    EXPECT_EQ(only(*events, ".onDisable").size(), 4u);
    // Changes only coach1's own switch, as it is already inactive through train. That switch is
    // remembered: turning train on again stops at coach1, so neither it nor Wheel1 logs onEnable.
    coach1.setActive(false);
    events->clear();
    train.setActive(true);
    EXPECT_EQ(*events, (Events{"Train.onEnable", "Coach2.onEnable"}));
    EXPECT_FALSE(wheel1.activeInHierarchy());
    // Moving Wheel1 out from under the inactive coach activates it.
    events->clear();
    wheel1.transform().setParent(&coach2.transform());
    EXPECT_TRUE(wheel1.activeInHierarchy());
    EXPECT_EQ(*events, (Events{"Wheel1.onEnable"}));
}

TEST_F(Train, ComponentQueriesWalkChildrenAndParents) {
    coach1.setActive(false);
    // Without the flag Coach1 and everything below it are skipped, which leaves Train and Coach2.
    EXPECT_EQ(train.getComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(train.getComponentsInChildren<Recorder>(true).size(), 4u);
    EXPECT_EQ(coach1.getComponentInChildren<Recorder>(), nullptr);
    // The search begins at the object itself, so Coach1's own Recorder is found before Wheel1's.
    // The search through parents also begins at the object.
    EXPECT_EQ(coach1.getComponentInChildren<Recorder>(true)->label(), "Coach1");
    EXPECT_EQ(wheel1.getComponentInParent<Recorder>()->label(), "Wheel1");
    EXPECT_EQ(train.getComponent<Meddler>(), nullptr);
}

// 31 is the highest layer accepted. A refused call throws before changing anything, which is why
// the layer is read again at the end.
TEST_F(Train, LayerOutsideRangeIsRefused) {
    train.setLayer(31);
    EXPECT_EQ(train.layer(), 31);
    EXPECT_THROW(train.setLayer(32), std::invalid_argument);
    EXPECT_THROW(train.setLayer(-1), std::invalid_argument);
    EXPECT_EQ(train.layer(), 31);
}

// The mark spreads up to the root and down again: coach2 is no ancestor of wheel1 and still gets
// it. A tree is kept as a whole or not at all.
TEST_F(Train, DontDestroyOnLoadMarksTheWholeTree) {
    wheel1.dontDestroyOnLoad();
    EXPECT_TRUE(train.isDontDestroyOnLoad());
    EXPECT_TRUE(coach2.isDontDestroyOnLoad());
}

} // namespace
