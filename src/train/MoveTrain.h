// The drive of one wheel set: every physics step turns the level controller's throttle and brake into
// torque about the axle, mass and drag of the wheel's body; named messages freeze and release it.
// In AI mode it drives with a constant torque and needs no controller.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class Rigidbody;
class TrainController;
class TrainSelfControll;

class MoveTrain : public Component {
    NS_MESSAGES(MoveTrain, NS_MSG(FreezTrain), NS_MSG(unFreezTrain), NS_MSG(LimitedFreez))
    NS_REFS(MoveTrain, NS_REF(Controller), NS_REF(Scont), NS_REF(rb))
public:
    float TrainSpeed = 0.f;
    bool TempBoolForSpeed = false;
    bool TempBoolForSpeed2 = false;
    bool TempBoolForSpeed3 = false;
    Ref<TrainController> Controller;
    Ref<TrainSelfControll> Scont;
    bool CanDrive = false;
    int power = 80;
    bool isCustomAI = false;
    Ref<Rigidbody> rb;

    MoveTrain() = default;
    MoveTrain(const MoveTrain&) = default;

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    void FreezTrain();
    void unFreezTrain();
    void LimitedFreez();

    static constexpr float kDriveMass = 0.8f;
    static constexpr float kBrakeMass = 10.f;
    static constexpr float kMaxDrag = 10.f;
    static constexpr float kBrakeDragPerSecond = 1.5f;
    static constexpr float kAiTorque = 10.f;
    static constexpr float kAiMass = 1.5f;
    static constexpr float kAiDrag = 1.f;

protected:
    // What start does for both drive classes: power, body limits, layer rules.
    void setUpWheel();
    void aiStep();
    Rigidbody* body();
};

} // namespace ns
