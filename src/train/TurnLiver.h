// The cab turn lever, grabbed through the cab camera: a finger dragged right of its slowly trailing reference
// point (more than 0.01 of the screen width) tilts it right and asks for the right branch, dragged left the
// left one. The request and the tilt stay after the finger is lifted, until something else changes them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class Camera;
class TrainController;

class TurnLiver : public Component {
    NS_MESSAGES(TurnLiver, NS_MSG(ResetTurnLiver))
    NS_REFS(TurnLiver, NS_REF(Cam), NS_REF(Controller))
public:
    // The cab camera's object (level data).
    Ref<GameObject> Cam;
    bool dragging = false;
    // Finger travel since the trailing reference, in screen widths.
    float direction = 0.f;
    float firstPos = 0.f;
    float curPos = 0.f;
    Ref<TrainController> Controller;

    TurnLiver() = default;
    TurnLiver(const TurnLiver&) = default;

    void start() override;
    void update() override;

    // Upright, and no request.
    void ResetTurnLiver();

    Camera* camera() const;

    // Finger travel that tilts the lever, in screen widths; its tilt in degrees about the local z axis.
    static constexpr float kThreshold = 0.01f;
    static constexpr float kTilt = 40.f;

private:
    void request(int direction) const;
    TrainController* controller() const;
    void hideTurnHint() const;
};

} // namespace ns
