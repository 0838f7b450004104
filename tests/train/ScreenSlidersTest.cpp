// The screen-overlay throttle slider and the UI slider mirror, played through the pointer.
#include "app/GameSetup.h"
#include "environment/SoundBank.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/ui/OverlayImage.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Slider.h"
#include "train/AccelSlider.h"
#include "train/vSliderRam.h"

#include <gtest/gtest.h>

using namespace ns;

namespace {

// Sixty frames make one second, which the frame counts below rely on.
constexpr float kFrame = 1.f / 60.f;

// On the 1280 x 800 screen: the track from (1152, 160), 102 x 358 pixels, so the thumb (88 high) runs from
// 0.2 to 0.5375 of the screen height; the brake button 88 x 88 from (64, 80).
struct ScreenSlider {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    PointerInput* input = nullptr;
    vSliderRam* slider = nullptr;
    GameObject* thumb = nullptr;
    GameObject* label = nullptr;

    ScreenSlider() {
        input = &engine.installed<PointerInput>("PointerInput");
        // Positions are fractions of the screen, not pixels: 0.9 x 1280 puts the track at x 1152
        // and 0.2 x 800 puts it at y 160.
        auto overlay = [&](const char* name, Vec3 at) -> GameObject& {
            GameObject& o = engine.createObject(name);
            o.transform().setPosition(at);
            o.addComponent<OverlayImage>();
            return o;
        };
        GameObject& track = overlay("SliderBG", {0.9f, 0.2f, 20.f});
        thumb = &overlay("SliderThumb", {0.9f, 0.2f, 25.f});
        GameObject& zoom = overlay("ZoomSlider", {0.8f, 0.2f, 20.f});
        GameObject& brake = overlay("BrakeBtn", {0.05f, 0.1f, 20.f});
        label = &engine.createObject("Label");
        label->addComponent<OverlayText>();
        GameObject& host = engine.createObject("Slider");
        slider = &host.addComponent<vSliderRam>();
        slider->SliderBG = &track;
        slider->SliderThumb = thumb;
        slider->ZoomSliderTempBg = &zoom;
        slider->BrakeBtn = &brake;
        slider->OutPutValueText = label;
        slider->minLimit = 0.f;
        slider->maxLimit = 100.f;
        // The slider gets one frame with its links and limits set, so a test can read minY and
        // maxY straight away.
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    // The frame between down and up lets the slider see the button held; the last one lets it see
    // the release.
    void tap(Vec2 at) {
        input->mouseDown(0, at);
        frames(1);
        input->mouseUp(0, at);
        frames(1);
    }
    // Counts the voices of the whole mixer, not just the squeal, so the brake test needs nothing
    // else to be sounding.
    int voices() { return AudioSystem::of(engine).softwareMixer()->playingVoices(); }
};

} // namespace

TEST(vSliderRam, TrackLimitsComeFromTheScreenSizes) {
    ScreenSlider s;
    EXPECT_FLOAT_EQ(s.slider->minY, 0.2f);
    // The track's top is 160 + 358 = 518. The thumb is placed by its lower edge, so its own height
    // of 88 comes off: 430 / 800 = 0.5375.
    EXPECT_FLOAT_EQ(s.slider->maxY, 518.f / 800.f - 88.f / 800.f);
    EXPECT_FLOAT_EQ(s.slider->outputValue, 0.f);
    const Rect thumb = s.thumb->getComponent<OverlayImage>()->pixelInset;
    EXPECT_FLOAT_EQ(thumb.width, 140.f);
    EXPECT_FLOAT_EQ(thumb.height, 88.f);
}

TEST(vSliderRam, ThumbHalfwayUpGivesHalfTheRange) {
    ScreenSlider s;
    // (0.2 + 0.5375) / 2 = 0.36875, which is pixel 295 on the 800 high screen.
    const float half = (s.slider->minY + s.slider->maxY) * 0.5f;
    s.input->touchBegan(0, {1160.f, 200.f}); // on the thumb
    s.frames(1);
    EXPECT_TRUE(s.slider->canMove);
    // The thumb's lower edge goes to the finger's own height. The 40 pixels between that edge and
    // the grab point at 200 are not kept as an offset.
    s.input->touchMoved(0, {1160.f, half * 800.f});
    s.frames(2);
    EXPECT_NEAR(s.slider->outputValue, 50.f, 1e-3f);
    // The published speed is a static, so it outlives this slider and carries over into later
    // tests in the same process.
    EXPECT_EQ(vSliderRam::TrainSpeedValue, 50);
    EXPECT_NEAR(s.thumb->transform().position().y, half, 1e-5f);
    EXPECT_NEAR(s.label->transform().position().y, half + 0.046f, 1e-5f);
    // Past the top the thumb stops; the label stops 0.042 above it.
    s.input->touchMoved(0, {1160.f, 790.f});
    s.frames(1);
    EXPECT_FLOAT_EQ(s.slider->outputValue, 100.f);
    EXPECT_NEAR(s.label->transform().position().y, s.slider->maxY + 0.042f, 1e-5f);
    s.input->touchEnded(0, {1160.f, 790.f});
    s.frames(1);
    EXPECT_FALSE(s.slider->canMove);
}

TEST(vSliderRam, OutputFormulaOverTheTrack) {
    ScreenSlider s;
    // No frame is needed after changing the limits, because outputFor is called directly and reads
    // them then. A quarter of the way up gives 20 + 0.25 x 40 = 30.
    s.slider->minLimit = 20.f;
    s.slider->maxLimit = 60.f;
    const float lo = s.slider->minY, hi = s.slider->maxY;
    EXPECT_FLOAT_EQ(s.slider->outputFor(lo), 20.f);
    EXPECT_FLOAT_EQ(s.slider->outputFor(hi), 60.f);
    EXPECT_NEAR(s.slider->outputFor(lo + (hi - lo) * 0.25f), 30.f, 1e-4f);
}

TEST(vSliderRam, PublishedValueRoundsHalvesToEven) {
    ScreenSlider s;
    // Both halves are needed: rounding away from zero would also turn 3.5 into 4, but would turn
    // 2.5 into 3.
    for (auto [value, expected] : {std::pair{2.5f, 2}, {3.5f, 4}, {49.4f, 49}, {49.6f, 50}}) {
        // The thumb still rests at the bottom. With no touch, the frame publishes the value set
        // here and does not work it out again from the thumb.
        s.slider->outputValue = value;
        s.frames(1);
        EXPECT_EQ(vSliderRam::TrainSpeedValue, expected) << value;
    }
}

TEST(vSliderRam, HeldBrakePullsTheThumbDownAndSquealsOncePerSixSeconds) {
    ScreenSlider s;
    s.slider->outputValue = 0.f;
    // Starts the thumb at the top, so that the brake has room to pull it down.
    s.thumb->transform().setPosition({0.9f, s.slider->maxY, 25.f});
    const ClipRef squeal = SoundBank::of(s.engine).clip(SoundBank::kBrake);
    // The silent tap below must fall after the squeal has ended but within its six seconds. The
    // other waits add up to about 0.8 s, so a clip under 5 s keeps the tap before 5.8 s.
    ASSERT_LT(squeal->length(), 5.f);

    // Inside the brake button, which spans x 64 to 152 and y 80 to 168.
    const Vec2 brake{100.f, 120.f};
    s.input->mouseDown(0, brake);
    s.frames(30);
    EXPECT_TRUE(vSliderRam::isBraking);
    EXPECT_FALSE(s.slider->CanBrakeSound);
    // After half a second of holding there is still a single voice, so the squeal is not started
    // afresh on each held frame.
    EXPECT_EQ(s.voices(), 1);
    EXPECT_LT(s.thumb->transform().position().y, s.slider->maxY);
    EXPECT_LT(s.slider->outputValue, 100.f);
    s.input->mouseUp(0, brake);
    s.frames(1);
    EXPECT_FALSE(vSliderRam::isBraking);

    // A second tap a moment later stays silent.
    s.tap(brake);
    // The first squeal may still be playing or may have ended, so 0 and 1 are both fine; 2 would
    // mean the tap had started another.
    EXPECT_LE(s.voices(), 1);
    // Waits out the whole clip plus a margin, so that a voice after the next tap could only be a
    // new squeal.
    s.frames(int((squeal->length() + 0.2f) * 60.f));
    EXPECT_EQ(s.voices(), 0);
    s.tap(brake);
    EXPECT_EQ(s.voices(), 0);

    // Six seconds after the first squeal the button may squeal again.
    s.frames(6 * 60);
    EXPECT_TRUE(s.slider->CanBrakeSound);
    s.input->mouseDown(0, brake);
    s.frames(1);
    EXPECT_EQ(s.voices(), 1);
}

TEST(AccelSlider, MirrorsItsSliderEveryFrame) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    GameObject& o = engine.createObject("AccelSlider");
    auto& slider = o.addComponent<Slider>();
    o.addComponent<AccelSlider>();
    slider.setValue(0.4f);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(AccelSlider::Accel, 0.4f);
    // The second value shows that the slider is read again on later frames, not just once at the
    // start.
    slider.setValue(0.9f);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(AccelSlider::Accel, 0.9f);
}
