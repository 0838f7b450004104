// The drive of one wheel set: every physics step turns the level controller's throttle and brake into
// torque about the axle, mass and drag of the wheel's body; named messages freeze and release it.
// In AI mode it drives with a constant torque and needs no controller.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class Rigidbody;
class TrainController;
class TrainSelfControll;

class MoveTrain : public Component {
    NS_MESSAGES(MoveTrain, NS_MSG(FreezTrain), NS_MSG(unFreezTrain), NS_MSG(LimitedFreez))
public:
    float TrainSpeed = 0.f;
    bool TempBoolForSpeed = false;
    bool TempBoolForSpeed2 = false;
    bool TempBoolForSpeed3 = false;
    TrainController* Controller = nullptr;
    TrainSelfControll* Scont = nullptr;
    bool CanDrive = false;
    int power = 80;
    bool isCustomAI = false;
    Rigidbody* rb = nullptr;

    MoveTrain() = default;
    MoveTrain(const MoveTrain&) = default;

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void remap(const CloneMap& map) override;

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
