// A frame-rate readout for building scenes: the real-time frame rate averaged over windows of updateInterval
// seconds of game time, shown on the object's overlay text. A window whose average is below 20 stays open
// (yellow) until its running average reaches 20. A frame with no game time (paused) measures nothing.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class FPSHUD : public Component {
    NS_COMPONENT(FPSHUD)
public:
    float updateInterval = 0.5f;
    float accum = 0.f;
    int frames = 0;
    float timeleft = 0.f;

    static constexpr int kTargetFrameRate = 60;
    static constexpr float kSlowWindow = 20.f;

    FPSHUD() = default;
    FPSHUD(const FPSHUD&) = default;

    void awake() override;
    void start() override;
    void update() override;
};

} // namespace ns
