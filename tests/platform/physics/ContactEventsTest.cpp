// The order in which one step's trigger and collision events reach the components, and who is skipped.
#include "PhysicsFixture.h"

namespace ns::test {

namespace {

// Writes "<its object>: <event> <other>" into a log shared by every recorder of the test.
class SharedRecorder : public Component {
    NS_COMPONENT(SharedRecorder)
public:
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(Collider& o) override { put("enter", o); }
    void onTriggerStay(Collider& o) override { put("stay", o); }
    void onTriggerExit(Collider& o) override { put("exit", o); }
    void onCollisionEnter(const Collision& c) override { put("collide", *c.collider); }

private:
    void put(const char* what, const Collider& o) {
        log->push_back(gameObject().name() + ": " + what + " " + o.gameObject().name());
    }
};

// On its first trigger enter destroys what it is told to: a component of its object, or the object itself.
class Destroyer : public Component {
    NS_COMPONENT(Destroyer)
public:
    Component* victim = nullptr;
    bool wholeObject = false;
    void onTriggerEnter(Collider&) override {
        if (wholeObject)
            engine().destroy(gameObject());
        else if (victim)
            engine().destroy(*victim);
        victim = nullptr;
        wholeObject = false;
    }
};

} // namespace

class EventOrder : public PhysicsTest {
protected:
    void SetUp() override { world.setGravity({0, 0, 0}); }
    std::vector<std::string> log;
    SharedRecorder& record(GameObject& o) {
        auto& r = o.addComponent<SharedRecorder>();
        r.log = &log;
        return r;
    }
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

// Made in the reverse of the drain order, so the pair order alone would put the exit and the stay first.
TEST_F(EventOrder, EntersThenStaysThenExitsThenCollisionsWhateverTheCreationOrder) {
    GameObject& floor = box("Floor", {20, -1, 0}, {4, 1, 4});
    GameObject& faller = ball("Faller", {20, 1, 0}, 0.25f);
    GameObject& leaving = ball("Leaving", {0, 0.6f, 0}, 0.25f);
    GameObject& staying = ball("Staying", {0.5f, -0.5f, 0}, 0.25f);
    GameObject& entering = ball("Entering", {-5, 0, 0}, 0.25f);
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    record(zone);
    record(floor);
    steps(2);
    log.clear();
    entering.transform().setPosition({-0.5f, 0, 0});
    leaving.transform().setPosition({5, 0, 0});
    faller.transform().setPosition({20, -0.4f, 0});
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone: enter Entering", "Zone: stay Staying", "Zone: exit Leaving",
                                             "Floor: collide Faller"}));
    (void)staying;
}

// Within one kind, pairs go by the lower collider's creation, then the higher's, not by Bullet's order.
TEST_F(EventOrder, WithinAKindPairsGoInCreationOrderOnBothSides) {
    GameObject& b = ball("B", {-5, 0, 0}, 0.25f);
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& a = ball("A", {5, 0, 0}, 0.25f);
    record(zone);
    record(a);
    record(b);
    steps(1);
    a.transform().setPosition({0.5f, 0, 0});
    b.transform().setPosition({-0.5f, 0, 0});
    steps(1);
    // Pair (B, Zone) before (Zone, A); in each pair the earlier-made collider's side first.
    EXPECT_EQ(log, (std::vector<std::string>{"B: enter Zone", "Zone: enter B", "Zone: enter A", "A: enter Zone"}));
}

TEST_F(EventOrder, AComponentDestroyedByAnEarlierCallbackIsNotCalledAfterwards) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& destroyer = zone.addComponent<Destroyer>();
    auto& doomed = record(zone);
    destroyer.victim = &doomed;
    GameObject& a = ball("A", {0.5f, 0, 0}, 0.25f);
    GameObject& b = ball("B", {-0.5f, 0, 0}, 0.25f);
    record(a);
    record(b);
    steps(1);
    // The zone's recorder went with the first enter; the balls still hear theirs.
    EXPECT_TRUE(only("Zone:").empty());
    EXPECT_EQ(only("A:"), (std::vector<std::string>{"A: enter Zone"}));
    EXPECT_EQ(only("B:"), (std::vector<std::string>{"B: enter Zone"}));
}

TEST_F(EventOrder, AnObjectDestroyedByAnEarlierCallbackHearsNothingMoreThatStep) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& a = ball("A", {0.5f, 0, 0}, 0.25f);
    GameObject& second = box("Second", {0, 0, 0}, {2, 2, 2}, true);
    a.addComponent<Destroyer>().wholeObject = true;
    record(a);
    record(zone);
    record(second);
    steps(1);
    // A destroys itself on its first enter (from Zone): its recorder and its enter from Second are skipped,
    // while the zones still hear A's enter, and its exit when it goes at the end of the frame.
    EXPECT_TRUE(only("A:").empty());
    EXPECT_EQ(only("Zone:"), (std::vector<std::string>{"Zone: enter A", "Zone: exit A"}));
    EXPECT_EQ(only("Second:"), (std::vector<std::string>{"Second: enter A", "Second: exit A"}));
}

} // namespace ns::test
