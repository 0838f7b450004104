// Per-hook lists and class ids: a component gets only the hooks its class has, in creation order whatever
// was enabled, disabled, added or destroyed in between, and getComponent answers by class id.
#include "EventRecorder.h"
#include "platform/core/ChildComponents.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ns;
using nstest::Events;
using nstest::only;
using nstest::Recorder;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs a callback from its update (before the Recorders created after it).
class Toggler : public Component {
    NS_COMPONENT(Toggler)
public:
    // Empty until a test sets it, so a Toggler does nothing in the frames that prepare the scene.
    std::function<void()> onUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
};

class OnlyLate : public Component {
    NS_COMPONENT(OnlyLate)
public:
    int late = 0;
    void lateUpdate() override { ++late; }
};

// A small class family: the base has the trigger hook, the middle one adds update, the leaf adds nothing.
class Sensor : public Component {
    NS_MESSAGES(Sensor, NS_MSG(Reset))
public:
    // The body is empty on purpose: overriding the hook is enough to put its bit into the class's
    // mask.
    void onTriggerEnter(Collider&) override {}
    void Reset() { resets++; }
    int resets = 0;
};
class Gauge : public Sensor {
    // No base is named here, yet the table of Gauge must have that of Sensor as its base; the
    // class id test checks this.
    NS_COMPONENT(Gauge)
public:
    void update() override { ++updates; }
    int updates = 0;
};
class Dial : public Gauge {
    NS_MESSAGES_DERIVED(Dial, Gauge)
};
// Overrides nothing, so its hook mask is 0 and no hook list has a reason to hold it.
class Plain : public Component {
    NS_COMPONENT(Plain)
};

struct HookLists : ::testing::Test {
    Engine engine;
    std::shared_ptr<Events> events = nstest::newEvents();
    // One object per Recorder, named like its label, so the labels in the list stand for creation
    // order across objects.
    Recorder& add(const std::string& label) { return engine.createObject(label).addComponent<Recorder>(events, label); }
};

// Masks are read from the static tables, so no component has to exist. Gauge joins TriggerEnter
// from Sensor with its own Update, and Dial has the same two bits by inheritance alone.
TEST(ClassTable, HooksComeFromTheOverridesOfTheClassAndItsBases) {
    EXPECT_EQ(Plain::staticMessageTable().hooks(), 0);
    EXPECT_EQ(OnlyLate::staticMessageTable().hooks(), hookBit(Hook::LateUpdate));
    EXPECT_EQ(Sensor::staticMessageTable().hooks(), hookBit(Hook::TriggerEnter));
    const HookMask gauge = hookBit(Hook::TriggerEnter) | hookBit(Hook::Update);
    EXPECT_EQ(Gauge::staticMessageTable().hooks(), gauge);
    EXPECT_EQ(Dial::staticMessageTable().hooks(), gauge);
    EXPECT_EQ(Recorder::staticMessageTable().hooks(), hookBit(Hook::Awake) | hookBit(Hook::OnEnable) |
                                                          hookBit(Hook::Start) | hookBit(Hook::Update) |
                                                          hookBit(Hook::FixedUpdate) | hookBit(Hook::LateUpdate) |
                                                          hookBit(Hook::OnDisable) | hookBit(Hook::OnDestroy));
}

// The chain is Dial, Gauge, Sensor, Component. isA holds from a class towards its bases and not
// the other way round, so a Sensor is not a Gauge.
TEST(ClassTable, ClassIdsFollowTheBasesAndMessagesReachBaseOperations) {
    const MessageTable& dial = Dial::staticMessageTable();
    EXPECT_EQ(dial.base(), &Gauge::staticMessageTable());
    EXPECT_EQ(Gauge::staticMessageTable().base(), &Sensor::staticMessageTable());
    EXPECT_EQ(Sensor::staticMessageTable().base(), &Component::staticMessageTable());
    EXPECT_TRUE(dial.isA(Sensor::staticMessageTable()));
    EXPECT_TRUE(dial.isA(Component::staticMessageTable()));
    EXPECT_FALSE(Sensor::staticMessageTable().isA(Gauge::staticMessageTable()));
    EXPECT_FALSE(dial.isA(Plain::staticMessageTable()));

    Engine engine;
    GameObject& o = engine.createObject("o");
    o.addComponent<Plain>();
    Dial& d = o.addComponent<Dial>();
    Sensor& s = o.addComponent<Sensor>();
    EXPECT_EQ(o.getComponent<Sensor>(), &d); // the first that is a Sensor
    EXPECT_EQ(o.getComponent<Gauge>(), &d);
    EXPECT_EQ(o.getComponents<Sensor>(), (std::vector<Sensor*>{&d, &s}));
    // Every component is a Component, so asking for the root class returns all three.
    EXPECT_EQ(o.getComponents<Component>().size(), 3u);
    // The object's mask is the union over its components: Plain adds nothing, Dial brings both
    // bits, and Sensor repeats one of them.
    EXPECT_EQ(o.hookMask(), hookBit(Hook::TriggerEnter) | hookBit(Hook::Update));
    // Reset belongs to Sensor. It reaches s directly and d through its bases, hence two calls.
    EXPECT_EQ(o.sendMessage("Reset"), 2);
    EXPECT_EQ(d.resets + s.resets, 2);

    engine.destroy(d);
    engine.frame(kFrame);
    EXPECT_EQ(o.getComponent<Gauge>(), nullptr);
    EXPECT_EQ(o.getComponent<Sensor>(), &s);
    // Update went with d, its only holder, but TriggerEnter must stay because s still has it. Just
    // clearing the bits of the removed component would lose it.
    EXPECT_EQ(o.hookMask(), hookBit(Hook::TriggerEnter));
}

// Over six frames late counts 3 + 1 + 0 + 1 = 5 and gauge 3 + 0 + 0 + 1 = 4: the fourth frame has
// only gauge disabled, the fifth has the whole object inactive, and the last has both back.
TEST_F(HookLists, OnlyClassesWithTheHookAreCalled) {
    GameObject& o = engine.createObject("o");
    OnlyLate& late = o.addComponent<OnlyLate>();
    Gauge& gauge = o.addComponent<Gauge>();
    o.addComponent<Plain>();
    for (int i = 0; i < 3; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(late.late, 3);
    EXPECT_EQ(gauge.updates, 3);
    gauge.setEnabled(false);
    engine.frame(kFrame);
    o.setActive(false);
    engine.frame(kFrame);
    EXPECT_EQ(late.late, 4);
    EXPECT_EQ(gauge.updates, 3);
    o.setActive(true);
    gauge.setEnabled(true);
    engine.frame(kFrame);
    EXPECT_EQ(late.late, 5);
    EXPECT_EQ(gauge.updates, 4);
}

// b comes back before a, and d is created after both. The order must still be a, b, c, d, so a
// returning component goes to its creation place and not to the end of the list.
TEST_F(HookLists, ReEnabledComponentsKeepTheirCreationPlace) {
    Recorder& a = add("a");
    Recorder& b = add("b");
    add("c");
    engine.frame(kFrame);
    b.setEnabled(false);
    engine.frame(kFrame); // b leaves the list
    a.gameObject().setActive(false);
    engine.frame(kFrame);
    b.setEnabled(true);
    a.gameObject().setActive(true);
    add("d");
    events->clear();
    engine.frame(kFrame);
    EXPECT_EQ(only(*events, ".update"), (Events{"a.update", "b.update", "c.update", "d.update"}));
}

TEST_F(HookLists, ChangesDuringTheWalkMatchAWalkOverEveryComponent) {
    Recorder& a = add("a");
    Toggler& t = engine.createObject("t").addComponent<Toggler>();
    add("b");
    Recorder& c = add("c");
    Recorder& d = add("d");
    engine.frame(kFrame);
    a.setEnabled(false);
    c.setEnabled(false);
    engine.frame(kFrame); // both out of the lists now
    // From inside the update walk: one earlier (already passed) and one later come back, one later goes,
    // and a new one is added (it starts next frame).
    t.onUpdate = [&] {
        a.setEnabled(true);
        c.setEnabled(true);
        d.setEnabled(false);
        add("e");
        // Makes the change happen once; otherwise the next frame would add a second "e". It stands
        // last because it discards the captures that the lines above use.
        t.onUpdate = nullptr;
    };
    events->clear();
    engine.frame(kFrame);
    // a stands before t, so its turn has passed and it misses this update. c stands after t and
    // gets it, while d is switched off before its turn.
    EXPECT_EQ(only(*events, ".update"), (Events{"b.update", "c.update"}));
    // The lateUpdate walk begins after the changes, so a takes part again. e is missing because it
    // has not started yet.
    EXPECT_EQ(only(*events, ".lateUpdate"), (Events{"a.lateUpdate", "b.lateUpdate", "c.lateUpdate"}));
    events->clear();
    engine.frame(kFrame);
    EXPECT_EQ(only(*events, ".update"), (Events{"a.update", "b.update", "c.update", "e.update"}));
}

TEST_F(HookLists, DestroyedComponentsLeaveEveryList) {
    Recorder& a = add("a");
    Recorder& b = add("b");
    add("c");
    engine.frame(kFrame);
    // b goes with its object and a on its own; either way must take the component out of the
    // lists.
    engine.destroy(b.gameObject());
    engine.destroy(a);
    events->clear();
    engine.frame(kFrame); // still called this frame: destruction waits for the end of it
    EXPECT_EQ(only(*events, ".update"), (Events{"a.update", "b.update", "c.update"}));
    events->clear();
    engine.frame(kFrame);
    EXPECT_EQ(only(*events, ".update"), (Events{"c.update"}));
    EXPECT_EQ(only(*events, ".lateUpdate"), (Events{"c.lateUpdate"}));
    // This frame may hold no fixed step at all, so the loop only demands that whatever was logged
    // comes from c.
    for (const auto& e : only(*events, ".fixedUpdate"))
        EXPECT_EQ(e, "c.fixedUpdate");
}

} // namespace

namespace {

// The cache hands out plain pointers, so its list must be collected anew after each change tried
// here: an object added, hidden, shown or moved out, a component destroyed, and the root itself
// destroyed.
TEST(ChildComponentsCache, CollectsAgainWhenTheHierarchyChanges) {
    Engine engine;
    GameObject& train = engine.createObject("train");
    GameObject& coach = engine.createObject("coach", &train);
    Plain& a = coach.addComponent<Plain>();
    ChildComponents<Plain> cache;
    EXPECT_EQ(cache.of(engine, train.id()), (std::vector<Plain*>{&a}));
    const std::uint64_t version = engine.hierarchyVersion();
    EXPECT_EQ(cache.of(engine, train.id()), (std::vector<Plain*>{&a}));
    EXPECT_EQ(engine.hierarchyVersion(), version); // reading changes nothing

    Plain& b = engine.createObject("loco", &train).addComponent<Plain>();
    EXPECT_EQ(cache.of(engine, train.id()), (std::vector<Plain*>{&a, &b}));
    coach.setActive(false);
    EXPECT_EQ(cache.of(engine, train.id()), (std::vector<Plain*>{&b}));
    // Nothing in the hierarchy changed since the call above, only the flag did. The cached list
    // therefore depends on the flag as well as on the version.
    EXPECT_EQ(cache.of(engine, train.id(), true), (std::vector<Plain*>{&a, &b}));
    coach.setActive(true);
    // b moves out of the tree but stays alive, so only its place in the hierarchy can take it off
    // the list.
    b.gameObject().transform().setParent(nullptr);
    EXPECT_EQ(cache.of(engine, train.id()), (std::vector<Plain*>{&a}));
    engine.destroy(a);
    engine.frame(kFrame);
    EXPECT_TRUE(cache.of(engine, train.id()).empty());
    // train cannot be read after the next frame. The saved id can still be passed in, and gives an
    // empty list once its object is gone.
    const ObjectId gone = train.id();
    engine.destroy(train);
    engine.frame(kFrame);
    EXPECT_TRUE(cache.of(engine, gone).empty());
}

} // namespace
