/*
 * Exercises the lifetime rules of Engine: phase order in a frame, ids that go stale, destruction
 * put off to the end of the frame, lookup, cloning and shutdown. Recorder components and the Probe
 * system write into one shared list, so a single vector shows how their calls interleave. The
 * usual course is to build objects, clear the list to drop what the setup logged, run frames and
 * compare. An object must not be touched after the frame that removes it, so tests save its id
 * first.
 */
#include "EventRecorder.h"

#include "platform/core/Ref.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ns;
using nstest::Events;
using nstest::only;
using nstest::Recorder;

namespace {

// Shorter than the 0.02 step that Probe expects, so a frame of this length need not hold exactly
// one fixed step. Lists compared after such frames are filtered for that reason.
constexpr float kFrame = 1.0f / 60.0f;

// The per-frame component calls and hooks, without fixed steps and system calls.
Events perFrame(const Events& all) {
    Events out;
    // rfind starting at position 0 can match only at the front, so it is a prefix test:
    // "sys.update" and "a.fixedUpdate" are dropped, "a.update" stays. The kept entries hold their
    // order.
    for (const auto& e : all)
        if (e.rfind("sys.", 0) != 0 && e.find(".fixedUpdate") == std::string::npos) out.push_back(e);
    return out;
}

// A system that writes its calls into the same list as the components.
class Probe : public System {
public:
    explicit Probe(std::shared_ptr<Events> e) : events(std::move(e)) {}
    // A wrong step length changes the text of the entry, so the ordinary list comparison fails
    // without a separate check.
    void fixedStep(float dt) override { events->push_back(dt == 0.02f ? "sys.fixedStep" : "sys.fixedStep(bad dt)"); }
    void update(float) override { events->push_back("sys.update"); }
    void lateUpdate() override { events->push_back("sys.lateUpdate"); }
    // Ids go into their own vector, which lets a test check the order of destruction without
    // system entries among the expected hooks.
    void onObjectDestroyed(ObjectId id) override { destroyed.push_back(id); }
    void onSceneUnloaded() override { events->push_back("sys.onSceneUnloaded"); }
    std::shared_ptr<Events> events;
    std::vector<ObjectId> destroyed;
};

struct EngineFixture : ::testing::Test {
    Engine engine;
    // Destroyed before engine, being declared after it. The list itself lives on through the
    // shared_ptr copies in Probe and the Recorders, whose destroy hooks still write to it while
    // the engine shuts down.
    std::shared_ptr<Events> events = nstest::newEvents();
    // Must stay last: members are initialised in declaration order, and this one needs both engine
    // and events.
    Probe& probe = engine.addSystem<Probe>(events);
};

// A frame of 0.04 s holds two fixed steps of 0.02 s, so the fixedUpdate and fixedStep pair appears
// twice before the single update. start is held back until the first frame and runs once, ahead of
// the first fixed step.
TEST_F(EngineFixture, SystemsRunAfterTheComponentsOfEachPhase) {
    engine.createObject("A").addComponent<Recorder>(events, "a");
    events->clear();
    engine.frame(0.04f);
    EXPECT_EQ(*events, (Events{"a.start", "a.fixedUpdate", "sys.fixedStep", "a.fixedUpdate", "sys.fixedStep",
                               "a.update", "sys.update", "a.lateUpdate", "sys.lateUpdate"}));
    EXPECT_EQ(engine.system<Probe>(), &probe);
}

// An id is more than a slot index. After the frame b sits at the index a had, yet the old id gives
// null and b's own id gives &b; a default-built id gives null as well. Code can therefore keep an
// ObjectId across frames where a pointer would dangle.
TEST_F(EngineFixture, StaleHandlesResolveToNull) {
    GameObject& a = engine.createObject("A");
    const ObjectId id = a.id();
    EXPECT_TRUE(id.valid());
    EXPECT_EQ(engine.resolve(id), &a);
    EXPECT_EQ(engine.resolve(ObjectId{}), nullptr);
    engine.destroy(a);
    EXPECT_EQ(engine.resolve(id), &a); // still there until the end of the frame
    EXPECT_TRUE(a.isDestroying());
    engine.frame(kFrame);
    EXPECT_EQ(engine.resolve(id), nullptr);
    // The slot is reused by the next object, under a new generation.
    GameObject& b = engine.createObject("B");
    EXPECT_EQ(b.id().index, id.index);
    EXPECT_NE(b.id(), id);
    EXPECT_EQ(engine.resolve(id), nullptr);
    EXPECT_EQ(engine.resolve(b.id()), &b);
}

// The parent goes first and completes onDisable and onDestroy before the child's hooks begin;
// systems are told of the ids in the same order.
TEST_F(EngineFixture, DestroyIsDeferredAndTakesChildrenWithHooks) {
    GameObject& parent = engine.createObject("P");
    GameObject& child = engine.createObject("C", &parent);
    GameObject& keep = engine.createObject("Keep");
    parent.addComponent<Recorder>(events, "p");
    child.addComponent<Recorder>(events, "c");
    // Into the tree and out again before the destroy: a former parent must not take keep with it.
    keep.transform().setParent(&parent.transform());
    keep.transform().setParent(nullptr);
    const ObjectId pid = parent.id(), cid = child.id();
    // Uses up the start calls, which would otherwise show in the list compared below.
    engine.frame(kFrame);
    events->clear();
    engine.destroy(parent);
    engine.frame(kFrame);
    // Updates still ran in the frame of the destroy; the hooks come at its end.
    EXPECT_EQ(perFrame(*events), (Events{"p.update", "c.update", "p.lateUpdate", "c.lateUpdate", "p.onDisable",
                                         "p.onDestroy", "c.onDisable", "c.onDestroy"}));
    EXPECT_EQ(probe.destroyed, (std::vector<ObjectId>{pid, cid}));
    EXPECT_EQ(engine.objects().size(), 1u);
    EXPECT_EQ(engine.objects()[0], &keep);
}

// destroy marks the present subtree at once, but the tree at the end of the frame decides who
// goes. moved leaves in time, survives and loses its mark; late joins after the call and is
// destroyed with the parent.
TEST_F(EngineFixture, DestroyTakesTheTreeAsItIsAtTheEndOfTheFrame) {
    GameObject& parent = engine.createObject("P");
    GameObject& moved = engine.createObject("Moved", &parent);
    GameObject& late = engine.createObject("Late");
    engine.destroy(parent);
    EXPECT_TRUE(moved.isDestroying());
    moved.transform().setParent(nullptr);
    late.transform().setParent(&parent.transform());
    const ObjectId lateId = late.id();
    engine.frame(kFrame);
    EXPECT_EQ(engine.resolve(lateId), nullptr);
    // ASSERT rather than EXPECT, because the lines below use moved and would touch a dead object
    // if it had been removed.
    ASSERT_EQ(engine.objects(), (std::vector<GameObject*>{&moved}));
    EXPECT_FALSE(moved.isDestroying());
    // The withdrawn mark must not make the engine ignore a later, real request.
    engine.destroy(moved);
    engine.frame(kFrame);
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(EngineFixture, DestroyingOneComponentLeavesTheObject) {
    GameObject& o = engine.createObject("O");
    auto& a = o.addComponent<Recorder>(events, "a");
    o.addComponent<Recorder>(events, "b");
    engine.frame(kFrame);
    events->clear();
    engine.destroy(a);
    // A repeated request in the same frame has no further effect: onDestroy may appear only once.
    engine.destroy(a);
    engine.frame(kFrame);
    EXPECT_EQ(only(*events, ".onDestroy"), (Events{"a.onDestroy"}));
    ASSERT_EQ(o.components().size(), 1u);
    events->clear();
    engine.frame(kFrame);
    EXPECT_EQ(perFrame(*events), (Events{"b.update", "b.lateUpdate"}));
}

TEST_F(EngineFixture, FindLooksOnlyAtActiveObjects) {
    GameObject& a = engine.createObject("GameManager");
    GameObject& b = engine.createObject("Car");
    GameObject& c = engine.createObject("Car");
    b.setTag("DummyAI");
    c.setTag("DummyAI");
    EXPECT_EQ(engine.find("GameManager"), &a);
    // Two objects share this name; the one created first wins until it is hidden, then c is found.
    EXPECT_EQ(engine.find("Car"), &b);
    EXPECT_EQ(engine.findWithTag("DummyAI"), &b);
    b.setActive(false);
    EXPECT_EQ(engine.find("Car"), &c);
    EXPECT_EQ(engine.findGameObjectsWithTag("DummyAI"), (std::vector<GameObject*>{&c}));
    EXPECT_EQ(engine.find("Nobody"), nullptr);
    // a was never given a tag, so it answers to the default one.
    EXPECT_EQ(engine.findWithTag("Untagged"), &a);

    // b is still inactive here, so its Recorder turns up only when the search is told to include
    // inactive objects.
    b.addComponent<Recorder>(events, "b");
    EXPECT_EQ(engine.findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Recorder>(true), b.getComponent<Recorder>());
}

TEST_F(EngineFixture, FrameInsideAFrameIsRefused) {
    class Reenter : public Component {
        NS_COMPONENT(Reenter)
    public:
        void update() override {
            // Caught inside the hook, so that the outer frame runs on to its end and the test can
            // read the flag.
            try {
                engine().frame(kFrame);
            } catch (const std::logic_error&) {
                refused = true;
            }
        }
        bool refused = false;
    };
    auto& r = engine.createObject("R").addComponent<Reenter>();
    engine.frame(kFrame);
    EXPECT_TRUE(r.refused);
    EXPECT_FALSE(engine.inFrame());
}

// A component with references into its own tree and out of it.
class Link : public Component {
    // NS_REFS lists the members that instantiate repoints: an object pointer, a component pointer
    // and an id. speed is not a reference and keeps its value in the copy.
    NS_COMPONENT(Link)
    NS_REFS(Link, NS_REF(target), NS_REF(peer), NS_REF(handle))
public:
    void awake() override { woke = true; }
    GameObject* target = nullptr;
    Link* peer = nullptr;
    ObjectId handle;
    int speed = 0;
    bool woke = false;
};

// A reference to something inside the source tree must lead to its counterpart in the copy: target
// moves from body to copyBody. One that leads out of the tree, such as bodyLink.target, stays as
// it is.
TEST_F(EngineFixture, InstantiateClonesTheTreeAndRepointsInnerReferences) {
    GameObject& outside = engine.createObject("Outside");
    GameObject& src = engine.createObject("Loco");
    src.setTag("Player");
    src.setLayer(8);
    src.transform().setLocalPosition({1, 2, 3});
    GameObject& body = engine.createObject("Body", &src);
    GameObject& hidden = engine.createObject("Hidden", &src);
    hidden.setActive(false);
    auto& rootLink = src.addComponent<Link>();
    auto& bodyLink = body.addComponent<Link>();
    rootLink.target = &body;
    rootLink.peer = &bodyLink;
    rootLink.handle = body.id();
    rootLink.speed = 42;
    bodyLink.target = &outside;
    // Closes a cycle with rootLink.peer. Whichever copy is made first refers to one not made yet,
    // so at least one reference can be set only after both exist.
    bodyLink.peer = &rootLink;
    bodyLink.setEnabled(false);
    // The object is inactive, which holds back awake; the copy must hold it back too.
    auto& hiddenLink = hidden.addComponent<Link>();
    EXPECT_FALSE(hiddenLink.woke);

    // The given position replaces the source's {1, 2, 3}; it is not added to it.
    GameObject& copy = engine.instantiate(src, Vec3{10, 0, 0}, Quat::identity());
    EXPECT_NE(&copy, &src);
    EXPECT_EQ(copy.name(), "Loco");
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_TRUE(approx(copy.transform().position(), {10, 0, 0}));
    ASSERT_EQ(copy.transform().childCount(), 2u);
    GameObject& copyBody = copy.transform().child(0).gameObject();
    GameObject& copyHidden = copy.transform().child(1).gameObject();
    EXPECT_FALSE(copyHidden.activeSelf());

    auto* l = copy.getComponent<Link>();
    auto* bl = copyBody.getComponent<Link>();
    ASSERT_TRUE(l && bl);
    EXPECT_EQ(l->speed, 42);
    EXPECT_EQ(l->target, &copyBody);
    EXPECT_EQ(l->peer, bl);
    EXPECT_EQ(l->handle, copyBody.id());
    EXPECT_EQ(bl->target, &outside); // outside the tree: unchanged
    EXPECT_EQ(bl->peer, l);
    EXPECT_FALSE(bl->enabled());
    EXPECT_TRUE(l->woke);
    EXPECT_TRUE(bl->woke); // awake runs for disabled components of active objects
    EXPECT_FALSE(copyHidden.getComponent<Link>()->woke);
    // The source is untouched.
    EXPECT_EQ(rootLink.target, &body);
    EXPECT_EQ(src.transform().childCount(), 2u);
}

// The copy lands inside the tree being copied, so the walk must not take in what it has just made.
// Src and Child yield two new objects, four in total, and copy has one child.
TEST_F(EngineFixture, InstantiateUnderItsOwnChildDoesNotRecurse) {
    GameObject& src = engine.createObject("Src");
    GameObject& child = engine.createObject("Child", &src);
    GameObject& copy = engine.instantiate(src, &child);
    EXPECT_EQ(copy.transform().parent(), &child.transform());
    EXPECT_EQ(copy.transform().childCount(), 1u);
    EXPECT_EQ(engine.objects().size(), 4u);
}

TEST_F(EngineFixture, UncopyableComponentsAreLeftOutWithAnError) {
    class Unique : public Component {
        NS_COMPONENT(Unique)
    public:
        // Needed because declaring the copy constructor, even as deleted, suppresses the implicit
        // default constructor.
        Unique() = default;
        Unique(const Unique&) = delete;
    };
    GameObject& src = engine.createObject("Src");
    src.addComponent<Unique>();
    src.addComponent<Link>();
    // The call still succeeds: only Link is carried over, and the log names the component and
    // object concerned.
    GameObject& copy = engine.instantiate(src);
    EXPECT_EQ(copy.components().size(), 1u);
    EXPECT_TRUE(engine.log().contains("Unique on \"Src\" cannot be copied"));
}

TEST(Engine, ShutdownRunsDestroyHooks) {
    // Held outside the inner scope so that the list can be read after the engine's destructor has
    // run the hooks.
    auto events = nstest::newEvents();
    {
        Engine engine;
        engine.createObject("A").addComponent<Recorder>(events, "a");
        events->clear();
    }
    EXPECT_EQ(*events, (Events{"a.onDisable", "a.onDestroy"}));
}

} // namespace
