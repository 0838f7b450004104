// Component references held as handles: what a clone re-points, and what a destroyed or replaced target reads as.
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace ns;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Serves as the target component in these tests; size gives a write through a Ref something to
// change, so the test can see it land on the component itself.
class Wheel : public Component {
    NS_COMPONENT(Wheel)
public:
    int size = 0;
};

// A plain struct, not a component, so its reference is reached through the member pointer given to
// NS_REF_IN. The order field is ordinary data that a clone has to carry over along with it.
struct Stop {
    Ref<GameObject> spot;
    int order = 0;
};

// One field of every kind the table takes.
class Rig : public Component {
    // The table decides which fields a clone re-points. A reference field added without an entry
    // keeps its old target in the copy, as unlisted does.
    NS_COMPONENT(Rig)
    NS_REFS(Rig, NS_REF(body), NS_REF(wheel), NS_REF(pivot), NS_REF(wheels), NS_REF(lamps), NS_REF(handle),
            NS_REF(raw), NS_REF_IN(stops, &Stop::spot))
public:
    Ref<GameObject> body;
    Ref<Wheel> wheel;
    Ref<Transform> pivot;
    std::vector<Ref<Wheel>> wheels;
    std::array<Ref<GameObject>, 2> lamps;
    // A bare id instead of a Ref; being in the table, it is re-pointed to the id of the copied
    // object.
    ObjectId handle;
    // A raw pointer is re-pointed by a clone too, but unlike a Ref it has no way to read as empty
    // once its target is gone.
    Wheel* raw = nullptr;
    std::vector<Stop> stops;
    Ref<GameObject> unlisted; // not in the table: copied as it is
};

// A derived class adds its own field; the base's fields come through the base's table.
class TenderRig : public Rig {
    // Rig is named as the base here, while the table below lists just the field this class adds.
    NS_MESSAGES_DERIVED(TenderRig, Rig)
    NS_REFS(TenderRig, NS_REF(tender))
public:
    Ref<Wheel> tender;
};

struct RefFixture : ::testing::Test {
    Engine engine;
};

TEST_F(RefFixture, ReadsItsTargetLikeAPointer) {
    GameObject& o = engine.createObject("Loco");
    Wheel& w = o.addComponent<Wheel>();
    Ref<Wheel> ref = &w;
    Ref<Component> asBase = ref;
    Ref<GameObject> obj = &o;
    Ref<Transform> t = &o.transform();
    EXPECT_EQ(ref.get(), &w);
    EXPECT_EQ(asBase.get(), &w);
    EXPECT_EQ(obj.get(), &o);
    EXPECT_EQ(t.get(), &o.transform());
    // A component reference reports the id of the object that owns the component.
    EXPECT_EQ(ref.objectId(), o.id());
    ref->size = 3;
    EXPECT_EQ(w.size, 3);
    EXPECT_TRUE(ref == &w);
    ref = nullptr;
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<Wheel>().get(), nullptr);
}

TEST_F(RefFixture, CloneRepointsListedFieldsIntoTheCopyAndLeavesOutsideTargets) {
    GameObject& outside = engine.createObject("Depot");
    Wheel& outsideWheel = outside.addComponent<Wheel>();
    GameObject& src = engine.createObject("Loco");
    // Loco holds Body and Body holds Axle, so the references below reach targets at two depths of
    // the cloned tree, while Depot stays outside it.
    GameObject& body = engine.createObject("Body", &src);
    GameObject& axle = engine.createObject("Axle", &body);
    Wheel& w1 = body.addComponent<Wheel>();
    Wheel& w2 = axle.addComponent<Wheel>();
    TenderRig& rig = src.addComponent<TenderRig>();
    rig.body = &body;
    rig.wheel = &w1;
    rig.pivot = &axle.transform();
    // An outside target sits between two inside ones, so each element has to be judged by itself,
    // not the vector as a whole.
    rig.wheels = {&w1, &outsideWheel, &w2};
    rig.lamps = {&axle, &outside};
    rig.handle = body.id();
    rig.raw = &w2;
    rig.stops = {{&axle, 1}, {&outside, 2}};
    rig.unlisted = &body;
    rig.tender = &w2;

    GameObject& copy = engine.instantiate(src);
    // Body and Axle are the sole children of their parents, so child(0) at each level finds the
    // counterpart in the copy.
    GameObject& cBody = copy.transform().child(0).gameObject();
    GameObject& cAxle = cBody.transform().child(0).gameObject();
    Wheel* c1 = cBody.getComponent<Wheel>();
    Wheel* c2 = cAxle.getComponent<Wheel>();
    auto* c = copy.getComponent<TenderRig>();
    // The checks below dereference c, so a missing component must end the test here.
    ASSERT_TRUE(c && c1 && c2);
    EXPECT_EQ(c->body.get(), &cBody);
    EXPECT_EQ(c->wheel.get(), c1);
    EXPECT_EQ(c->pivot.get(), &cAxle.transform());
    ASSERT_EQ(c->wheels.size(), 3u);
    EXPECT_EQ(c->wheels[0].get(), c1);
    EXPECT_EQ(c->wheels[1].get(), &outsideWheel);
    EXPECT_EQ(c->wheels[2].get(), c2);
    EXPECT_EQ(c->lamps[0].get(), &cAxle);
    EXPECT_EQ(c->lamps[1].get(), &outside);
    EXPECT_EQ(c->handle, cBody.id());
    EXPECT_EQ(c->raw, c2);
    EXPECT_EQ(c->stops[0].spot.get(), &cAxle);
    EXPECT_EQ(c->stops[1].spot.get(), &outside);
    EXPECT_EQ(c->stops[1].order, 2);
    EXPECT_EQ(c->tender.get(), c2);
    // The original body, even though it has a counterpart in the copy: without a table entry
    // nothing re-points the field.
    EXPECT_EQ(c->unlisted.get(), &body);
    // The source still points into itself.
    EXPECT_EQ(rig.wheel.get(), &w1);
    EXPECT_EQ(rig.tender.get(), &w2);
    EXPECT_EQ(rig.stops[0].spot.get(), &axle);
}

TEST_F(RefFixture, DestroyedTargetReadsEmptyAfterTheFrame) {
    GameObject& holder = engine.createObject("Holder");
    Rig& rig = holder.addComponent<Rig>();
    GameObject& target = engine.createObject("Target");
    GameObject& child = engine.createObject("Child", &target);
    Wheel& w = child.addComponent<Wheel>();
    GameObject& keeps = engine.createObject("Keeps");
    Wheel& removed = keeps.addComponent<Wheel>();
    rig.body = &target;
    rig.wheel = &w;
    rig.pivot = &child.transform();
    // This wheel is destroyed alone while its object Keeps lives on; the wheel above goes because
    // the parent of its object is destroyed.
    rig.wheels = {&removed};

    engine.destroy(target);
    engine.destroy(removed);
    // Destruction waits for the end of the frame: until then the targets are still there.
    EXPECT_EQ(rig.body.get(), &target);
    EXPECT_EQ(rig.wheel.get(), &w);
    engine.frame(kFrame);
    EXPECT_EQ(rig.body.get(), nullptr);
    EXPECT_EQ(rig.wheel.get(), nullptr); // went with its object's tree
    EXPECT_EQ(rig.pivot.get(), nullptr);
    EXPECT_EQ(rig.wheels[0].get(), nullptr); // the component alone went
    EXPECT_FALSE(rig.wheel);
    EXPECT_EQ(keeps.getComponent<Wheel>(), nullptr);
}

TEST_F(RefFixture, StaleHandleToAReusedSlotReadsEmpty) {
    GameObject& first = engine.createObject("First");
    Ref<Wheel> wheel = &first.addComponent<Wheel>();
    Ref<GameObject> obj = &first;
    const ObjectId oldId = first.id();
    // Read before the destroy, because the reference is empty afterwards. The low 32 bits are what
    // gets compared as the slot; the full key is not expected to match.
    const std::uint64_t oldSlot = wheel->ownerKey() & 0xffffffffu;
    engine.destroy(first);
    engine.frame(kFrame);

    // The freed slots are taken by new ones.
    GameObject& second = engine.createObject("Second");
    Wheel& w2 = second.addComponent<Wheel>();
    // Both slots must really have been reused. Otherwise the empty reads below would show no more
    // than that the old target is gone, not that a stale handle is told apart from the new
    // occupant.
    ASSERT_EQ(second.id().index, oldId.index);
    ASSERT_EQ(w2.ownerKey() & 0xffffffffu, oldSlot);
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_EQ(wheel.get(), nullptr);
    // A fresh reference to the same slot does read the new wheel, so the slot is live and it is
    // the old handle that no longer matches.
    EXPECT_EQ(Ref<Wheel>(&w2).get(), &w2);
    EXPECT_EQ(engine.resolve(oldId), nullptr);
}

TEST_F(RefFixture, ACloneOfADestroyedReferenceStaysEmpty) {
    GameObject& src = engine.createObject("Loco");
    Rig& rig = src.addComponent<Rig>();
    GameObject& gone = engine.createObject("Gone");
    rig.body = &gone;
    engine.destroy(gone);
    // The target is gone before the clone is made, so the copy starts from a reference that
    // already reads empty.
    engine.frame(kFrame);
    GameObject& copy = engine.instantiate(src);
    EXPECT_EQ(copy.getComponent<Rig>()->body.get(), nullptr);
}

} // namespace
