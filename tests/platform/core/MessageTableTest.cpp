/*
 * Tests message dispatch directly on component objects, without an engine. A class's table pairs
 * names with member functions; dispatch calls the one that fits the name and argument count and
 * returns how many it called. Drive and DummyDrive write to the same inherited log, which shows
 * which class answered.
 */
#include "platform/core/MessageTable.h"
#include "platform/core/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ns;

namespace {

class Drive : public Component {
    NS_MESSAGES(Drive, NS_MSG(FreezTrain), NS_MSG(unFreezTrain), NS_MSG(AccelHelper3D), NS_MSG(Count),
                NS_MSG(ChangeAlpha))
public:
    void FreezTrain() { log.push_back("Drive.FreezTrain"); }
    void unFreezTrain() { log.push_back("Drive.unFreezTrain"); }
    void AccelHelper3D(bool on) { log.push_back(on ? "Accel on" : "Accel off"); }
    // The return value does not reach the sender: dispatching 2.7f calls this with n = 2, yet
    // dispatch returns 1, the number of calls.
    int Count(int n) {
        log.push_back("Count " + std::to_string(n));
        return n;
    }
    // to_string gives six decimals, so 0.25 becomes "0.250000" and the first four characters are
    // "0.25".
    void ChangeAlpha(float a) { log.push_back("Alpha " + std::to_string(a).substr(0, 4)); }
    std::vector<std::string> log;
};

// A variant that answers one name itself and inherits the rest.
class DummyDrive : public Drive {
    NS_MESSAGES_DERIVED(DummyDrive, Drive, NS_MSG(FreezTrain))
public:
    void FreezTrain() { log.push_back("Dummy.FreezTrain"); }
};

TEST(MessageTable, DispatchesByExactNameAndArity) {
    Drive d;
    const MessageTable& t = d.messageTable();
    EXPECT_STREQ(t.className(), "Drive");
    EXPECT_EQ(t.dispatch(d, "FreezTrain", {}), 1);
    EXPECT_EQ(t.dispatch(d, "freezTrain", {}), 0); // names are case-sensitive
    EXPECT_EQ(t.dispatch(d, "AccelHelper3D", {}), 0);
    EXPECT_EQ(t.dispatch(d, "AccelHelper3D", true), 1);
    EXPECT_EQ(t.dispatch(d, "Count", 2.7f), 1); // float to int
    EXPECT_EQ(t.dispatch(d, "ChangeAlpha", 0.25f), 1);
    EXPECT_EQ(t.dispatch(d, "FreezTrain", 1), 0);
    EXPECT_EQ(d.log, (std::vector<std::string>{"Drive.FreezTrain", "Accel on", "Count 2", "Alpha 0.25"}));
}

TEST(MessageTable, DerivedTableHidesItsOwnNamesAndInheritsTheRest) {
    DummyDrive d;
    EXPECT_STREQ(d.typeName(), "DummyDrive");
    d.messageTable().dispatch(d, "FreezTrain", {});
    d.messageTable().dispatch(d, "unFreezTrain", {});
    EXPECT_EQ(d.log, (std::vector<std::string>{"Dummy.FreezTrain", "Drive.unFreezTrain"}));
    EXPECT_TRUE(d.messageTable().answers("unFreezTrain"));
    // answers looks at the argument count too: AccelHelper3D takes a bool, so it answers only when
    // one is offered. textOf goes by the name alone.
    EXPECT_FALSE(d.messageTable().answers("AccelHelper3D"));
    EXPECT_TRUE(d.messageTable().answers("AccelHelper3D", true));
    EXPECT_STREQ(d.messageTable().textOf("Count"), "Count");
    EXPECT_EQ(d.messageTable().textOf("Nope"), nullptr);
}

TEST(MessageTable, ComponentsWithoutATableAnswerNothing) {
    Component plain;
    // The base class has a table that matches nothing, so a sender can dispatch to any component
    // without a special case.
    EXPECT_EQ(plain.messageTable().dispatch(plain, "FreezTrain", {}), 0);
    EXPECT_EQ(plain.clone(), nullptr);
}

TEST(Name, EqualTextsGiveEqualNamesAtCompileTime) {
    static_assert(Name("FreezTrain") == internName("FreezTrain"));
    static_assert(Name("FreezTrain") != Name("unFreezTrain"));
    static_assert(Name("").empty() && !Name("a").empty());
    // A Name built from a run-time string must equal one built from a literal, or lookups by
    // computed names would miss.
    EXPECT_EQ(Name(std::string("StartTrain")), Name("StartTrain"));
}

} // namespace
