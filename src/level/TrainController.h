// The level controller of a level scene (on "GameManager", next to its Timer): picks the player's train,
// keeps the level's state, XP, speed limit, stops and camera view, reads the throttle every frame, runs the
// stop sequence at each station and ends the level (stars and "LevelComplete", or "LevelFail").
//
// It reaches the train only by named messages to the train's object or its whole tree. Scene objects it
// shows and hides are held by handle: one that is missing or gone is skipped, so a level without some HUD
// piece still plays.
//
// `instance` is a ControllerInstance: nullptr once this controller is gone, and the keeper of the level's
// result (LevelResult) for the screens that come after the level scene. The headless runner reads
// TrainController::levelResult().
#pragma once

#include "level/CamView.h"
#include "level/ControllerInstance.h"
#include "level/FailType.h"
#include "level/Gamestate.h"
#include "level/LevelResult.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class DriverInput;
class TrainSelfControll;
class GameObject;

class TrainController : public Component {
    NS_MESSAGES(TrainController, NS_MSG(turnLeft), NS_MSG(resetTurns), NS_MSG(indicateTurn), NS_MSG(hideIndicators),
                NS_MSG(StartTest), NS_MSG(LevelCompleted), NS_MSG(FinishAction), NS_MSG(ShowHelp), NS_MSG(slowTime),
                NS_MSG(hideMsg), NS_MSG(WrongStation), NS_MSG(Crashed), NS_MSG(TimeOut), NS_MSG(updateXP),
                NS_MSG(updateSpeedLimit), NS_MSG(LockCam), NS_MSG(UnlockCam), NS_MSG(ShowUI), NS_MSG(HideUI),
                NS_MSG(ShowDoorButton), NS_MSG(HideDoorButton), NS_MSG(HideOtherHelps), NS_MSG(ShowSwipeHelp),
                NS_MSG(ShowBrakeHelp), NS_MSG(ShowTurnHelp), NS_MSG(ShowCamHelp), NS_MSG(HornXPHelp),
                NS_MSG(SignalHelp), NS_MSG(PauseGame), NS_MSG(HaltBreak), NS_MSG(HornSound), NS_MSG(HornAction),
                NS_MSG(StopBreakSound), NS_MSG(LightOffOn), NS_MSG(UpdateCamIndex), NS_MSG(DoorButtonAction),
                NS_MSG(Replay), NS_MSG(Exit), NS_MSG(RestartLevel), NS_MSG(StartFromSavePoint))
    NS_REFS(TrainController, NS_REF(LightObj), NS_REF(AccelSlider), NS_REF(TrainOnTrack), NS_REF(UIControlles),
            NS_REF(ButtonsPanel), NS_REF(HUD), NS_REF(DoorButton), NS_REF(CamButton), NS_REF(SpeedLimitText),
            NS_REF(XPText), NS_REF(SpeedText), NS_REF(TimerText), NS_REF(msgText), NS_REF(CanvasRef),
            NS_REF(PausePanel), NS_REF(SpotCam), NS_REF(CamBtn), NS_REF(AccelHelp), NS_REF(SwipeHelp),
            NS_REF(BrakeHelp), NS_REF(TurnHelp), NS_REF(CameraHelp), NS_REF(DoorHelp1), NS_REF(DoorHelp2),
            NS_REF(Combo1), NS_REF(Combo2), NS_REF(HornXP), NS_REF(SignalHelpr), NS_REF(TrainsPaarent),
            NS_REF(SavePannel), NS_REF(SavePoint), NS_REF(BackUpTrain), NS_REF(TurnIndicators), NS_REF(CamPoses),
            NS_REF(Trains), NS_REF(Scon))
public:
    // The controller of the current level scene (nullptr once it is gone) and the last level's result.
    static ControllerInstance instance;
    // True while a finger is on a driver control; the camera drags ignore input meanwhile.
    static bool mouseOverUI;

    // The light the player switches: the first active object tagged "Light" at scene load.
    Ref<GameObject> LightObj;
    // Throttle 0..1 and brake, read by the drive wheels every physics step.
    float Accel = 0.f;
    bool Breaking = false;
    // The HUD throttle slider (an object with a Slider).
    Ref<GameObject> AccelSlider;
    CamView CurCamView = CamView::FreeOrbit;
    std::vector<Ref<GameObject>> CamPoses;
    // The player's train: the active locomotive with its coaches.
    Ref<GameObject> TrainOnTrack;
    // The HUD group with the throttle slider and brake button.
    Ref<GameObject> UIControlles;
    Ref<GameObject> ButtonsPanel;
    Ref<GameObject> HUD;
    // The door button (an object with an Image).
    Ref<GameObject> DoorButton;
    // From a station arrival until its stop sequence has finished.
    bool inAction = false;
    // The door button closes the doors (otherwise it opens them).
    bool DoorCanbeClosed = false;
    Ref<GameObject> CamButton;
    // The driver's branch request for the next junction; never both true.
    bool LeftTurn = false;
    bool RightTurn = false;
    // Objects with a Text.
    Ref<GameObject> SpeedLimitText;
    Ref<GameObject> XPText;
    Ref<GameObject> SpeedText;
    Ref<GameObject> TimerText;
    Ref<GameObject> msgText;
    // Where the floating message starts.
    Ref<GameObject> CanvasRef;
    int curSpeedLimit = 0;
    int TotalXP = 0;
    int Speed = 0;
    int LevelStars = 0;
    // XP for three stars, by level number - 1.
    std::vector<int> maxXP;
    int CurLevel = 0;
    int TotalStations = 0;
    int StationsReached = 0;
    int TotalTime = 1000;
    Ref<TrainSelfControll> Scon;
    Ref<GameObject> PausePanel;
    Gamestate State = Gamestate::Active;
    FailType failTyepe = FailType::TimeOut;
    // A fixed track-side camera, hidden on the first frame.
    Ref<GameObject> SpotCam;
    // HUD turn arrows: 0 left, 1 right.
    std::array<Ref<GameObject>, 2> TurnIndicators{};
    // Camera-button pictures, one per CamView.
    std::array<std::string, 5> allCamSprites{};
    // The camera button's image (an object with an Image).
    Ref<GameObject> CamBtn;
    // The horn button is held.
    bool soundingHorn = false;
    // The selectable trains: the children of "PlayerTrains" in child order.
    std::vector<Ref<GameObject>> Trains;
    int SelectedTrain = 1;
    int time = 0;
    // Set once the train has been set moving after the last stop.
    bool TrainStarted = false;
    Ref<GameObject> AccelHelp, SwipeHelp, BrakeHelp, TurnHelp, CameraHelp, DoorHelp1, DoorHelp2;
    Ref<GameObject> Combo1, Combo2;
    Ref<GameObject> HornXP, SignalHelpr;
    Ref<GameObject> TrainsPaarent;
    // Door-button pictures: 0 open, 1 close.
    std::array<std::string, 2> DoorSprites{};
    // 1-based index of the chosen train in Trains.
    int SelTrain = 1;
    Ref<GameObject> SavePannel;
    // The last save point passed; its transform is the restart pose.
    Ref<GameObject> SavePoint;
    // An inactive copy of the chosen train as it stood when the scene loaded.
    Ref<GameObject> BackUpTrain;
    // True from 1 s after the scene loaded.
    bool GameStarted = false;
    bool Trainfreezed = true;

    TrainController() = default;
    TrainController(const TrainController&) = default;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Called by the track side and the camera rig.
    // Spot: the ParkingSpot that registered the stop; its object is switched off.
    void StationArrived(Component& Spot);
    void WrongStation();
    void Crashed();
    void TimeOut();
    void updateXP(int xp);
    void updateSpeedLimit(int limit);
    void LockCam();
    void UnlockCam();
    void ShowUI();
    void HideUI();
    void ShowDoorButton();
    void HideDoorButton();
    void turnLeft(bool isLeft);
    void resetTurns();
    // Shows one arrow; both go 4 s of game time later.
    void indicateTurn(bool isLeft);
    void hideIndicators();
    // A message rising from CanvasRef, red when negative, hidden 1.1 s later.
    void ShowMsg(std::string_view text, bool isNegative);
    void hideMsg();

    // Tutorial prompts; some freeze the game until their close button.
    void ShowHelp();
    void HideOtherHelps();
    void ShowSwipeHelp();
    void ShowBrakeHelp();
    void ShowTurnHelp();
    void ShowCamHelp();
    void HornXPHelp();
    void SignalHelp();

    // HUD controls.
    void PauseGame(bool pause);
    void HaltBreak();
    void HornSound();
    void HornAction(bool hold);
    void StopBreakSound();
    void LightOffOn();
    void UpdateCamIndex();
    void DoorButtonAction();
    void Replay();
    void Exit();
    void RestartLevel();
    void StartFromSavePoint();

    // Delayed-call targets.
    void StartTest();
    void LevelCompleted();
    void FinishAction();
    void slowTime();

    // Stars for a level: a third of its maxXP per star, rounded down; 0 when a third is 0.
    static int starsFor(int maxXPOfLevel, int totalXP);
    // The whole-number speed shown for the train's speed: truncated, snapped to the top speed within 2 of it.
    static int displaySpeed(float curSpeed, float maxSpeed);
    // The level number in a level scene's name: the integer after its first five characters; -1 if none.
    static int levelNumberOf(std::string_view sceneName);

    // The level's result now (the kept one once the controller is gone). The headless runner's result line
    // and the result screens read this.
    static LevelResult levelResult() { return instance.result(); }
    // This controller's result as it stands.
    LevelResult snapshot() const;

private:
    // The speed last written to the speed display, and which Text it went to.
    int shownSpeed_ = 0;
    std::uint64_t shownOn_ = 0;

    void setShown(GameObject* o, bool shown) const;
    void setText(GameObject* o, const std::string& text) const;
    void setSlider(GameObject* o, float value) const;
    GameObject* train() const;
    void sendToTrain(const char* message) const;
    void broadcastToTrain(const char* message) const;
    void readLevelTables();
    void chooseTrain();
    void failLevel(FailType why);
    void playShot(bool drop);
    void showPrompt(GameObject* prompt, bool freezes, bool skippedInDriveView);
    void publish();
    void startMovingSound() const;
    Routine TrainStartWatch();
    // The driver's input record on this object (nullptr where none was placed: then the slider is read).
    DriverInput* record() const;
    // Shows the HUD driving group, or the cab's levers and dial in its place, for the view now in use.
    void controlsForView();
    bool cabOnScreen() const;

    // The level asked for the fail screen; LevelFail follows.
    bool failRequested_ = false;
    // Countdown seconds left when last published (the Timer may be gone by the time this one goes).
    float timeLeft_ = 0.f;
    std::string sceneName_;
    bool leaving_ = false;
    // The cab was on screen when the HUD throttle group was last set for the view.
    bool cabShown_ = false;
};

} // namespace ns
