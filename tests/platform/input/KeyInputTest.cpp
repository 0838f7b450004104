/*
 * Drives KeyInput the way a window layer would, with presses, releases and pad events between
 * frames, and checks what game code then reads. A probe component copies the state during its
 * update, because the down and up edges last for one frame and would be missed by a later look.
 * The usual order is to feed events, run one frame and compare the probe. Pad state is read
 * straight from the system.
 */
#include "platform/input/KeyInput.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// What a component sees of a key during its update.
class KeyProbe : public ns::Component {
    NS_COMPONENT(KeyProbe)
public:
    ns::Key watched = ns::Key::W;
    bool held = false, down = false, up = false;
    // Runs inside engine.frame(). The system pointer is used without a check, so KeyInput must
    // have been added before the first frame.
    void update() override {
        auto* keys = engine().system<ns::KeyInput>();
        held = keys->key(watched);
        down = keys->keyDown(watched);
        up = keys->keyUp(watched);
    }
};

// Declaration order matters here: the engine, then the input system, then the probe that reads it.
struct KeyInputTest : ::testing::Test {
    ns::Engine engine;
    ns::KeyInput& keys = engine.addSystem<ns::KeyInput>();
    KeyProbe& probe = engine.createObject("probe").addComponent<KeyProbe>();
    void frame() { engine.frame(1.f / 60.f); }
};

TEST_F(KeyInputTest, EdgesLastOneFrameAndHeldStaysUntilRelease) {
    keys.pressKey(ns::Key::W);
    frame();
    EXPECT_TRUE(probe.held && probe.down && !probe.up);
    frame();
    EXPECT_TRUE(probe.held);
    EXPECT_FALSE(probe.down);
    // The key is still held, so a repeated press must not raise a second down edge.
    keys.pressKey(ns::Key::W); // auto-repeat of a held key
    frame();
    EXPECT_FALSE(probe.down);
    keys.releaseKey(ns::Key::W);
    frame();
    EXPECT_TRUE(!probe.held && !probe.down && probe.up);
    frame();
    EXPECT_FALSE(probe.up);
}

TEST_F(KeyInputTest, TapWithinOneFrameIsSeenAsDownAndUp) {
    keys.pressKey(ns::Key::W);
    keys.releaseKey(ns::Key::W);
    frame();
    // Both edges are kept although the key is no longer held by the time the frame looks; a fast
    // tap would otherwise be lost.
    EXPECT_TRUE(probe.down && probe.up && !probe.held);
    keys.releaseKey(ns::Key::W); // nothing held: no second release
    frame();
    EXPECT_FALSE(probe.up);
}

TEST_F(KeyInputTest, ReleaseAllLetsGoOfKeysAndButtons) {
    keys.pressKey(ns::Key::W);
    // Pad 3 was not announced with padConnected, and the press is accepted all the same.
    keys.pressPadButton(3, ns::PadButton::A);
    frame();
    keys.releaseAll();
    frame();
    // releaseAll counts as a real release, so the held key still gives its up edge.
    EXPECT_TRUE(probe.up && !probe.held);
    EXPECT_FALSE(keys.padButton(ns::PadButton::A));
}

TEST_F(KeyInputTest, BadKeysAndAxesAreRefusedByName) {
    EXPECT_THROW(keys.pressKey(ns::Key::Unknown), std::invalid_argument);
    EXPECT_THROW(keys.pressKey(ns::Key::Count), std::invalid_argument);
    EXPECT_THROW(keys.pressPadButton(0, ns::PadButton::Count), std::invalid_argument);
    // NaN is refused with an exception and does not end up as an axis value.
    EXPECT_THROW(keys.setPadAxis(0, ns::PadAxis::LeftX, std::nanf("")), std::invalid_argument);
    // EXPECT_THROW would not show the message, so the exception is caught by hand; FAIL is reached
    // if nothing was thrown.
    try {
        keys.key(ns::Key::Count);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("KeyInput::key"), std::string::npos) << e.what();
    }
}

TEST(KeyName, NamesWhatThePlayerReads) {
    EXPECT_EQ(ns::keyName(ns::Key::A), "A");
    EXPECT_EQ(ns::keyName(ns::Key::Z), "Z");
    // A digit key reads as the bare digit, not as its enumerator name.
    EXPECT_EQ(ns::keyName(ns::Key::Num7), "7");
    EXPECT_EQ(ns::keyName(ns::Key::Space), "Space");
    EXPECT_EQ(ns::keyName(ns::Key::F12), "F12");
}

TEST_F(KeyInputTest, PadsMergeForThePlayerAndGoWhenRemoved) {
    keys.padConnected(7);
    keys.padConnected(9);
    EXPECT_EQ(keys.padCount(), 2u);
    keys.setPadAxis(7, ns::PadAxis::LeftY, -0.3f);
    keys.setPadAxis(9, ns::PadAxis::LeftY, 0.8f);
    keys.setPadAxis(9, ns::PadAxis::RightTrigger, -2.f); // triggers never go below rest
    keys.pressPadButton(9, ns::PadButton::Start);
    frame();
    // The pads' -0.3 and 0.8 merge to 0.8, not to their sum of 0.5.
    EXPECT_FLOAT_EQ(keys.padAxis(ns::PadAxis::LeftY), 0.8f);
    EXPECT_FLOAT_EQ(keys.padAxis(ns::PadAxis::RightTrigger), 0.f);
    EXPECT_TRUE(keys.padButton(ns::PadButton::Start));

    keys.padRemoved(9);
    EXPECT_EQ(keys.padCount(), 1u);
    EXPECT_FALSE(keys.hasPad(9));
    // The pad's held button ends with a release the frame can still see; its stick no longer counts.
    EXPECT_TRUE(keys.padButtonUp(ns::PadButton::Start));
    EXPECT_FALSE(keys.padButton(ns::PadButton::Start));
    // With pad 9 gone, the value pad 7 set earlier shows through without being sent again.
    EXPECT_FLOAT_EQ(keys.padAxis(ns::PadAxis::LeftY), -0.3f);
    frame();
    EXPECT_FALSE(keys.padButtonUp(ns::PadButton::Start));
}

} // namespace
