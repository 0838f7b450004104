// A vertical throttle slider drawn with screen overlays: a track, a thumb dragged by any finger (the thumb
// itself or a larger touch area beside it), a label riding with the thumb and a brake button that pulls the
// thumb down while held and squeals once per 6 s. The output runs from minLimit at the bottom of the track to
// maxLimit at the top; it is published rounded as TrainSpeedValue, the brake as isBraking.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"
#include "platform/render/Vec2.h"

namespace ns {

class OverlayImage;

class vSliderRam : public Component {
    NS_MESSAGES(vSliderRam, NS_MSG(CanBrakeSound1))
    NS_REFS(vSliderRam, NS_REF(SliderBG), NS_REF(SliderThumb), NS_REF(BrakeBtn), NS_REF(min), NS_REF(max),
            NS_REF(output), NS_REF(ZoomSliderTempBg), NS_REF(OutPutValueText))
public:
    // Objects carrying an OverlayImage.
    Ref<GameObject> SliderBG, SliderThumb, BrakeBtn;
    Vec2 ThumbPos;
    // The track's screen rectangle when the slider starts.
    Rect BounderyRect;
    // Lowest and highest thumb height, in viewport units.
    float minY = 0.f;
    float maxY = 1.f;
    bool canMove = false;
    // Objects carrying an OverlayText.
    Ref<GameObject> min, max, output;
    // The output range (level data).
    float minLimit = 0.f;
    float maxLimit = 100.f;
    float outputValue = 0.f;
    int touchid = 0;
    bool ZoomSlidebgClicking = false;
    Ref<GameObject> ZoomSliderTempBg;
    Ref<GameObject> OutPutValueText;
    static int TrainSpeedValue;
    bool CanBrakeSound = true;
    static bool isBraking;

    // Seconds before the brake button may squeal again.
    static constexpr float kBrakeSoundPause = 6.f;
    // Depth of the thumb and its label among the overlays.
    static constexpr float kDepth = 25.f;

    vSliderRam() = default;
    vSliderRam(const vSliderRam&) = default;

    void start() override;
    void update() override;

    void CanBrakeSound1();

    // minLimit + (thumbY - minY) / (maxY - minY) x (maxLimit - minLimit); minLimit for an empty track.
    float outputFor(float thumbY) const;

private:
    OverlayImage* image(GameObject* o) const;
    void moveThumbTo(float viewportY);
    void playBrakeSound();
};

} // namespace ns
