// On the root of each selectable train: measures the train's speed in speedometer units every frame, links
// the drive wheels to itself when the train loads, and shows or hides the train's three tutorial hints.
// Once a second it also sets the train's moving sound by speed (TrackTheSpeed). At stations it passes the
// door messages on to the doors and passengers of its tree (OpenAllDoors, CloseAllDoors, DropThem).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/prefs/PrefIntWatch.h"

namespace ns {

class Rigidbody;

class TrainSelfControll : public Component {
    NS_MESSAGES(TrainSelfControll, NS_MSG(AccelHelper3D), NS_MSG(BreakHelper3D), NS_MSG(TurnHelper3D),
                NS_MSG(TrackTheSpeed), NS_MSG(OpenAllDoors), NS_MSG(CloseAllDoors), NS_MSG(DropThem))
    NS_REFS(TrainSelfControll, NS_REF(engineRb), NS_REF(AccelHelp), NS_REF(BreakHelp), NS_REF(TurnHelp))
public:
    // The most recently loaded train; nullptr once it is gone.
    static TrainSelfControll* instance;

    float CurSpeed = 0.f;
    float MaxSpeed = 20.f;
    Ref<Rigidbody> engineRb;
    Ref<GameObject> AccelHelp;
    Ref<GameObject> BreakHelp;
    Ref<GameObject> TurnHelp;
    bool CanShowHelp = false;

    TrainSelfControll() = default;
    TrainSelfControll(const TrainSelfControll&) = default;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void AccelHelper3D(bool enable);
    void BreakHelper3D(bool enable);
    void TurnHelper3D(bool enable);

    // Moving sound by speed: off below 5, else on with the band's pitch and volume; skipped during a stop.
    // Runs 2 s after the train's first frame, then every second.
    void start() override;
    void TrackTheSpeed();

    // Doors and passengers: each sends to this object and all its descendants. OpenAllDoors: "OpenDoor",
    // then "StepIn". CloseAllDoors: "CloseDoor". DropThem (for wiring in a scene; no rule calls it): logs
    // "dROPPING", then "OpenDoor" and "StepOut".
    void OpenAllDoors();
    void CloseAllDoors();
    void DropThem();

    // Speedometer units per m/s for a "SelTrain" value.
    static float speedFactor(int selTrain) { return selTrain < 3 ? 4.5f : 5.f; }

private:
    void showHint(GameObject* hint, bool enable);

    PrefIntWatch selTrain_{"SelTrain"};
};

} // namespace ns
