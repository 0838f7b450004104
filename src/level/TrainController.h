// The level controller of a level scene (on "GameManager").
//
// NOTE: this is the part the train and the junctions need: the throttle and brake (Accel, Breaking), the
// turn request (LeftTurn, RightTurn and the turn buttons), the turn arrows and the statics. The rest of
// the controller (train selection, stations, XP, countdown, HUD, level end) comes with its own issue and
// extends this class; keep the names below as they are.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"

#include <array>

namespace ns {

class TrainController : public Component {
    NS_MESSAGES(TrainController, NS_MSG(turnLeft), NS_MSG(resetTurns), NS_MSG(indicateTurn), NS_MSG(hideIndicators))
public:
    // The controller of the current (or last) level scene; nullptr once that controller is gone.
    static TrainController* instance;
    // True while a finger is on a driver control; the camera drags ignore input meanwhile.
    static bool mouseOverUI;

    // Throttle 0..1 and brake, read by the drive wheels every physics step.
    float Accel = 0.f;
    bool Breaking = false;
    // The driver's branch request for the next junction; never both true.
    bool LeftTurn = false;
    bool RightTurn = false;
    // HUD turn arrows: 0 left, 1 right. Optional: an invalid handle is skipped.
    std::array<ObjectId, 2> TurnIndicators{};

    TrainController() = default;
    TrainController(const TrainController&) = default;

    void turnLeft(bool isLeft);
    void resetTurns();
    // Shows one arrow; both go 4 s of game time later.
    void indicateTurn(bool isLeft);
    void hideIndicators();

    void awake() override;
    void onDestroy() override;
    void remap(const CloneMap& map) override;
};

} // namespace ns
