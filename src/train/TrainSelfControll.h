// On the root of each selectable train: measures the train's speed in speedometer units every frame, links
// the drive wheels to itself when the train loads, and shows or hides the train's three tutorial hints.
// The moving-sound tracking (TrackTheSpeed) and the door messages belong to the sound and station classes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

namespace ns {

class Rigidbody;

class TrainSelfControll : public Component {
    NS_MESSAGES(TrainSelfControll, NS_MSG(AccelHelper3D), NS_MSG(BreakHelper3D), NS_MSG(TurnHelper3D))
public:
    // The most recently loaded train; nullptr once it is gone.
    static TrainSelfControll* instance;

    float CurSpeed = 0.f;
    float MaxSpeed = 20.f;
    Rigidbody* engineRb = nullptr;
    ObjectId AccelHelp;
    ObjectId BreakHelp;
    ObjectId TurnHelp;
    bool CanShowHelp = false;

    TrainSelfControll() = default;
    TrainSelfControll(const TrainSelfControll&) = default;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void remap(const CloneMap& map) override;

    void AccelHelper3D(bool enable);
    void BreakHelper3D(bool enable);
    void TurnHelper3D(bool enable);

    // Speedometer units per m/s for a "SelTrain" value.
    static float speedFactor(int selTrain) { return selTrain < 3 ? 4.5f : 5.f; }

private:
    void showHint(ObjectId hint, bool enable);
};

} // namespace ns
