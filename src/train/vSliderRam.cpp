/*
 * Turns pointer and touch input into a throttle value and a brake flag. At start the overlay
 * images are sized for the screen and the thumb's travel is measured from the track; each update
 * then publishes the value, handles the brake button and last the dragging finger. Thumb heights
 * are fractions of the screen height, and drag and brake both turn the new height into the output
 * through outputFor. The speed is published before input is read, so a movement shows in
 * TrainSpeedValue on the following update.
 */
#include "train/vSliderRam.h"

#include "environment/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/OverlayImage.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <cmath>

namespace ns {

int vSliderRam::TrainSpeedValue = 0;
bool vSliderRam::isBraking = false;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("vSliderRam", [] {
    // Statics outlive an Engine, so without this a new run would begin with the last speed and
    // brake state.
    vSliderRam::TrainSpeedValue = 0;
    vSliderRam::isBraking = false;
});

namespace {

// Sizes on the 1280 x 800 screen the art was made for.
constexpr int kRefWidth = 1280;
constexpr int kRefHeight = 800;
constexpr float kLabelLift = 0.046f;
constexpr float kLabelFloor = 0.042f;
constexpr float kBrakePull = 5.f;

// Scales a reference size to the w x h screen, each axis by itself. The integer division drops
// fractions: on 1920 x 1080, 102 x 358 becomes 153 x 483.
void setSize(OverlayImage* img, int w, int h, int width, int height) {
    if (!img) return;
    img->pixelInset.width = float(width * w / kRefWidth);
    img->pixelInset.height = float(height * h / kRefHeight);
}

} // namespace

OverlayImage* vSliderRam::image(GameObject* o) const {
    return o ? o->getComponent<OverlayImage>() : nullptr;
}

void vSliderRam::start() {
    CanBrakeSound = true;
    if (GameObject* label = engine().find("SliderValue"))
        if (auto* text = label->getComponent<OverlayText>()) text->text.clear();

    const Screen& screen = Screen::of(engine());
    const int w = screen.width(), h = screen.height();
    setSize(image(SliderBG), w, h, 102, 358);
    setSize(image(ZoomSliderTempBg), w, h, 102, 358);
    setSize(image(SliderThumb), w, h, 140, 88);
    setSize(image(BrakeBtn), w, h, 88, 88);

    // This needs the sizes set above, as it reads the thumb's scaled height. That height is taken
    // off the upper end of the travel: on a screen 800 high, a track from 80 to 438 with a thumb
    // of 88 gives minY 0.1 and maxY 0.4375.
    if (OverlayImage* track = image(SliderBG)) {
        BounderyRect = track->screenRect(screen);
        const float thumbHeight = image(SliderThumb) ? image(SliderThumb)->pixelInset.height : 0.f;
        minY = BounderyRect.yMin() / float(h);
        maxY = BounderyRect.yMax() / float(h) - thumbHeight / float(h);
    }
    outputValue = minLimit;
}

// With minY 0.2, maxY 0.6 and limits 0 to 100, a thumb at 0.3 gives 25. The result is not clamped,
// so callers must keep thumbY within the track; the test for a zero span avoids a division by
// zero.
float vSliderRam::outputFor(float thumbY) const {
    const float span = maxY - minY;
    if (span == 0.f) return minLimit;
    return minLimit + (thumbY - minY) / span * (maxLimit - minLimit);
}

// Reached by name through the invoke in update, so the name here, the one in NS_MESSAGES and that
// string must stay the same.
void vSliderRam::CanBrakeSound1() {
    CanBrakeSound = true;
}

void vSliderRam::playBrakeSound() {
    // The clip plays where the main camera is, or at the origin when there is no camera.
    const Camera* cam = Camera::main(engine());
    const Vec3 at = cam ? cam->transform().position() : Vec3{};
    AudioSource::PlayClipAtPoint(engine(), SoundBank::of(engine()).clip(SoundBank::kBrake), at);
}

void vSliderRam::moveThumbTo(float y) {
    if (GameObject* thumb = SliderThumb.get()) {
        Vec3 p = thumb->transform().position();
        p.y = std::clamp(y, minY, maxY);
        p.z = kDepth;
        thumb->transform().setPosition(p);
        outputValue = outputFor(p.y);
    }
    if (GameObject* label = OutPutValueText.get()) {
        Vec3 p = label->transform().position();
        // The label is clamped from the finger's height, not the thumb's, and has its own floor
        // offset. At y = maxY the lifted height, maxY + 0.046, is cut to maxY + 0.042.
        p.y = std::clamp(y + kLabelLift, minY + kLabelFloor, maxY + kLabelFloor);
        p.z = kDepth;
        label->transform().setPosition(p);
    }
}

void vSliderRam::update() {
    // Halves to even, as the published speed always has been.
    TrainSpeedValue = int(std::nearbyint(outputValue));

    const auto* input = engine().system<PointerInput>();
    if (!input) return;
    const Screen& screen = Screen::of(engine());
    const Vec2 pointer = input->mousePosition();
    OverlayImage* brake = image(BrakeBtn);
    const bool onBrake = brake && brake->hitTest(pointer, screen);

    // Only a fresh press on the button squeals, and the flag keeps further presses silent until
    // the delayed call sets it again.
    if (input->mouseButtonDown(PointerInput::kPrimary) && onBrake && CanBrakeSound) {
        CanBrakeSound = false;
        playBrakeSound();
        invoke(Name("CanBrakeSound1"), kBrakeSoundPause);
    }
    if (input->mouseButton(PointerInput::kPrimary) && onBrake) {
        if (GameObject* thumb = SliderThumb.get()) {
            const Vec3 from = thumb->transform().position();
            const Vec3 to{from.x, minY, kDepth};
            // Each frame covers a share of the distance left, about 8% at 60 frames a second, so
            // the thumb slows as it nears the bottom. The clamp stops a frame longer than 0.2 s
            // from overshooting minY.
            const Vec3 p = Vec3::lerp(from, to, std::clamp(engine().time().deltaTime() * kBrakePull, 0.f, 1.f));
            thumb->transform().setPosition(p);
            outputValue = outputFor(p.y);
        }
        isBraking = true;
    }
    // The release counts wherever the pointer is, so a press that slid off the button keeps
    // isBraking set until then.
    if (input->mouseButtonUp(PointerInput::kPrimary)) {
        canMove = false;
        isBraking = false;
    }

    OverlayImage* thumbImage = image(SliderThumb);
    OverlayImage* zoom = image(ZoomSliderTempBg);
    const auto& touches = input->touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (thumbImage && thumbImage->hitTest(touches[i].position, screen)) {
            canMove = true;
            // touchid is an index into this frame's touch list, not a lasting finger id. When
            // several touches hit, the last one in the list wins.
            touchid = int(i);
        }
        if (zoom && zoom->hitTest(touches[i].position, screen)) touchid = int(i);
    }
    if (canMove) {
        // The list can shrink between frames, so the index is checked before use and a finger that
        // is gone ends the drag.
        if (touchid < 0 || std::size_t(touchid) >= touches.size()) {
            canMove = false;
            return;
        }
        const Touch& t = touches[std::size_t(touchid)];
        moveThumbTo(t.position.y / float(screen.height()));
        // Tested after the move, so the place where the finger lifted still counts.
        if (t.phase == TouchPhase::Ended) canMove = false;
    }
}

} // namespace ns
