#include "level/TrainController.h"

#include "ads/AdPlacements.h"

#include "cameras/CamManager.h"
#include "cameras/RouteCamView.h"
#include "environment/AvgFps.h"
#include "environment/BGSoundManager.h"
#include "frontend/Loading.h"
#include "level/LevelTables.h"
#include "level/LevelTablesSystem.h"
#include "level/ProgressKeys.h"
#include "level/SaveOffer.h"
#include "level/Timer.h"
#include "platform/audio/AudioListener.h"
#include "platform/campath/CameraPathAnimator.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "train/AccelLiver.h"
#include "train/DriverInput.h"
#include "train/TrainSelfControll.h"
#include "train/TrainSound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ns {

ControllerInstance TrainController::instance;
bool TrainController::mouseOverUI = false;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("TrainController", [] {
    TrainController::instance.reset();
    TrainController::mouseOverUI = false;
});

namespace {

constexpr float kStartTestDelay = 1.f;
constexpr float kLevelCompletedDelay = 5.f;
constexpr float kFinishActionDelay = 1.f;
constexpr float kShowHelpDelay = 1.f;
constexpr float kSlowTimeDelay = 0.2f;
constexpr float kHideMsgDelay = 1.1f;
constexpr float kHideIndicatorsDelay = 4.f;
constexpr float kMsgRise = 30.f;
constexpr float kMsgRiseSeconds = 1.f;
constexpr int kFirstSpeedLimit = 50;
constexpr int kTutorialTime = 300;
constexpr int kTutorialStations = 1;
// The best average frame rate (AvgFps::maxFps) a device needs for fog.
constexpr float kFogMinFps = 30.f;

} // namespace

// ---- look-ups ---------------------------------------------------------------------------------------------

void TrainController::setShown(GameObject* o, bool shown) const {
    if (o) o->setActive(shown);
}

void TrainController::setText(GameObject* o, const std::string& text) const {
    if (o)
        if (auto* t = o->getComponent<Text>()) t->text = text;
}

void TrainController::setSlider(GameObject* o, float value) const {
    if (o)
        if (auto* s = o->getComponent<Slider>()) s->setValue(value);
}

GameObject* TrainController::train() const {
    return TrainOnTrack.get();
}

void TrainController::sendToTrain(const char* message) const {
    if (GameObject* t = train()) t->sendMessage(Name(message));
}

void TrainController::broadcastToTrain(const char* message) const {
    if (GameObject* t = train()) t->broadcastMessage(Name(message));
}

int TrainController::levelNumberOf(std::string_view sceneName) {
    if (sceneName.size() <= 5) return -1;
    const std::string_view digits = sceneName.substr(5);
    int n = -1;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (err != std::errc() || end != digits.data() + digits.size() || n < 0) return -1;
    return n;
}

int TrainController::displaySpeed(float curSpeed, float maxSpeed) {
    const int top = static_cast<int>(maxSpeed);
    const int shown = static_cast<int>(curSpeed);
    return shown >= top - 2 ? top : shown;
}

int TrainController::starsFor(int maxXPOfLevel, int totalXP) {
    const int step = maxXPOfLevel / 3;
    if (step == 0) return 0;
    return std::clamp(totalXP / step, 0, 3);
}

// ---- scene load and first frame ---------------------------------------------------------------------------

void TrainController::awake() {
    setShown(UIControlles, false);

    Trains.clear();
    if (GameObject* trains = engine().find("PlayerTrains")) {
        TrainsPaarent = trains;
        for (std::size_t i = 0; i < trains->transform().childCount(); ++i)
            Trains.push_back(&trains->transform().child(i).gameObject());
    } else {
        engine().log().error("TrainController: the level has no \"PlayerTrains\" object");
    }

    BGSoundManager::stopMusicIfPresent();
    // Fog only on a device that has shown it keeps 30 frames per second (never measured: no fog).
    RenderSettings::of(engine()).fog = AvgFps::maxFps >= kFogMinFps;
    CurCamView = CamView::FreeOrbit;

    sceneName_ = engine().scenes().activeSceneName();
    CurLevel = levelNumberOf(sceneName_);
    if (CurLevel < 0) {
        engine().log().error("TrainController: scene \"" + sceneName_ +
                             "\" is not named \"Level\" followed by its number; playing it as level 0");
        CurLevel = 0;
    }
    readLevelTables();

    engine().time().setTimeScale(1.f);
    soundingHorn = false;
    instance = this;
    LeftTurn = false;
    RightTurn = false;

    chooseTrain();

    State = Gamestate::Active;
    DoorCanbeClosed = false;

    Scon = nullptr;
    if (GameObject* t = train()) Scon = t->getComponent<TrainSelfControll>();

    if (GameObject* light = engine().findWithTag("Light")) {
        LightObj = light;
        light->setActive(false);
    }

    if (auto* timer = getComponent<Timer>())
        timer->startTimer(static_cast<float>(TotalTime));
    else
        engine().log().error("TrainController: \"" + gameObject().name() + "\" has no Timer; no countdown runs");

    invoke(Name("StartTest"), kStartTestDelay);
    publish();
}

void TrainController::readLevelTables() {
    PrefStore& prefs = PrefsSystem::of(engine());
    // The tutorial has no entry in the tables: played again once the game has started, it keeps its own rules.
    if (!prefs.hasKey("IsgameStarted") || CurLevel == 0) {
        TotalTime = kTutorialTime;
        TotalStations = kTutorialStations;
        return;
    }
    const LevelTables* tables = LevelTablesSystem::find(engine());
    if (!tables) {
        engine().log().error("TrainController: no level tables are installed; level " + std::to_string(CurLevel) +
                             " keeps " + std::to_string(TotalTime) + " s and " + std::to_string(TotalStations) +
                             " stops");
        return;
    }
    if (CurLevel < 1 || CurLevel > LevelTables::kLevels) {
        engine().log().error("TrainController: the level tables have no entry for level " + std::to_string(CurLevel));
        return;
    }
    TotalTime = tables->totalTimeOf(CurLevel);
    TotalStations = tables->totalStopsOf(CurLevel);
    maxXP = tables->maxXP;
}

void TrainController::chooseTrain() {
    SelTrain = ProgressKeys(engine()).drivenTrain();
    if (SelTrain < 1 || SelTrain > static_cast<int>(Trains.size())) {
        engine().log().error("TrainController: train " + std::to_string(SelTrain) + " is not among the " +
                             std::to_string(Trains.size()) + " children of \"PlayerTrains\"; driving train 1");
        SelTrain = 1;
    }
    if (Trains.empty()) return;
    GameObject* chosen = Trains[static_cast<std::size_t>(SelTrain - 1)].get();
    if (!chosen) return;
    TrainOnTrack = chosen;
    // Copied before it is switched on, so the copy keeps the starting state and stays inactive.
    chosen->setActive(false);
    GameObject& backup = engine().instantiate(*chosen, chosen->transform().position(), chosen->transform().rotation());
    BackUpTrain = &backup;
    chosen->setActive(true);
}

void TrainController::start() {
    AdPlacements::showBanner(engine());
    curSpeedLimit = kFirstSpeedLimit;
    TotalXP = 0;
    LevelStars = 0;
    setText(XPText, "0");
    setText(SpeedLimitText, std::to_string(kFirstSpeedLimit));
    mouseOverUI = false;
    if (CurLevel == 0 && Scon) Scon->AccelHelper3D(true);
    setShown(SpotCam, false);
}

void TrainController::StartTest() {
    GameStarted = true;
}

// ---- every frame ------------------------------------------------------------------------------------------

DriverInput* TrainController::record() const {
    return getComponent<DriverInput>();
}

void TrainController::update() {
    if (DriverInput* in = record()) {
        // The driver's input record holds the throttle every control wrote (the HUD slider is one of its
        // views), and it lets the halt brake go once the throttle rises.
        Accel = in->throttle();
    } else {
        if (Accel > 0.f) Breaking = false;
        if (GameObject* o = AccelSlider.get())
            if (auto* s = o->getComponent<Slider>()) Accel = s->value();
    }
    if (Accel > 0.f && Trainfreezed) {
        Trainfreezed = false;
        broadcastToTrain("unFreezTrain");
    }
    // The HUD driving group comes back while a spot shot hides the cab, and goes again when it ends.
    if (GameStarted && !inAction && cabShown_ != cabOnScreen()) {
        cabShown_ = cabOnScreen();
        controlsForView();
    }
    if (auto* input = engine().system<PointerInput>(); input && input->backKeyDown())
        PauseGame(State == Gamestate::Active);
}

void TrainController::lateUpdate() {
    if (Scon) {
        Speed = displaySpeed(Scon->CurSpeed, Scon->MaxSpeed);
        if (GameObject* o = SpeedText.get())
            if (auto* t = o->getComponent<Text>()) {
                // Written when it changes, not built every frame.
                if (Speed != shownSpeed_ || t->ownerKey() != shownOn_) {
                    t->text = std::to_string(Speed);
                    shownSpeed_ = Speed;
                    shownOn_ = t->ownerKey();
                }
                t->color = Speed > curSpeedLimit ? Color::red() : Color::white();
            }
    }
    publish();
}

// ---- the level's result -----------------------------------------------------------------------------------

LevelResult TrainController::snapshot() const {
    LevelResult r;
    r.scene = sceneName_;
    r.CurLevel = CurLevel;
    r.LevelStars = LevelStars;
    r.TotalXP = TotalXP;
    r.failTyepe = failTyepe;
    r.failed = failRequested_ || State == Gamestate::LevelFailed;
    r.State = State;
    r.timeLeft = timeLeft_;
    if (!leaving_)
        if (auto* timer = getComponent<Timer>()) r.timeLeft = timer->timeLeft;
    return r;
}

void TrainController::publish() {
    if (auto* timer = getComponent<Timer>()) timeLeft_ = timer->timeLeft;
}

void TrainController::onDestroy() {
    // The result screens run after this scene is gone: leave them the result, and no pointer to this.
    if (instance.get() == this) {
        // The Timer may already be gone: keep the countdown as last published.
        leaving_ = true;
        instance.keep(snapshot());
        instance = nullptr;
    }
}

// ---- XP, limit, failures ----------------------------------------------------------------------------------

void TrainController::updateXP(int xp) {
    TotalXP = std::max(0, TotalXP + xp);
    setText(XPText, std::to_string(TotalXP));
}

void TrainController::updateSpeedLimit(int limit) {
    curSpeedLimit = limit;
    setText(SpeedLimitText, std::to_string(limit));
}

void TrainController::failLevel(FailType why) {
    failTyepe = why;
    failRequested_ = true;
    engine().scenes().loadScene("LevelFail");
}

void TrainController::WrongStation() {
    failLevel(FailType::WrongStation);
}

void TrainController::Crashed() {
    // Past a save point the player may take the train back there instead.
    if (auto* offer = getComponent<SaveOffer>(); offer && offer->offer(true)) return;
    failLevel(FailType::Crashed);
}

void TrainController::TimeOut() {
    failLevel(FailType::TimeOut);
}

// ---- stations ---------------------------------------------------------------------------------------------

void TrainController::playShot(bool drop) {
    // The rig does not rewind its own path: start its first path over, then ask for the shot. The rig is
    // looked up on the current train each time, so a save-point restart's new train is the one filmed.
    if (GameObject* train = TrainOnTrack.get())
        if (auto* rig = train->getComponent<CamManager>())
            if (CameraPathAnimator* path = rig->actionPath(0)) {
                path->seek(0.f);
                path->play();
            }
    sendToTrain(drop ? "DropAction" : "PickupAction");
}

void TrainController::StationArrived(Component& Spot) {
    if (inAction) return;
    Accel = 0.f;
    Breaking = true;
    // Into the record too: the next frame reads the throttle from there, not from a control left up.
    if (DriverInput* in = record()) in->haltBrake();
    broadcastToTrain("FreezTrain");
    ++StationsReached;
    if (StationsReached < TotalStations) {
        playShot(false);
    } else {
        State = Gamestate::LevelCompleted;
        invoke(Name("LevelCompleted"), kLevelCompletedDelay);
        playShot(true);
    }
    inAction = true;
    Spot.gameObject().setActive(false);
}

void TrainController::DoorButtonAction() {
    if (CurLevel == 0) {
        setShown(DoorHelp1, false);
        setShown(DoorHelp2, false);
    }
    if (DoorCanbeClosed) {
        sendToTrain("CloseAllDoors");
        HideDoorButton();
        DoorCanbeClosed = false;
        invoke(Name("FinishAction"), kFinishActionDelay);
        broadcastToTrain("unFreezTrain");
    } else {
        sendToTrain("OpenAllDoors");
        DoorCanbeClosed = false;
        HideDoorButton();
    }
}

void TrainController::FinishAction() {
    startCoroutine(TrainStartWatch());
    inAction = false;
    setShown(UIControlles, true);
    ShowUI();
    sendToTrain("SetCam");
    sendToTrain("FinishAction");
    if (CurCamView == CamView::DriveView) {
        broadcastToTrain("RepositionLiver");
        setShown(UIControlles, false);
        cabShown_ = true;
    } else {
        AccelLiver::enabled = false;
        setShown(UIControlles, true);
        setSlider(AccelSlider, Accel);
    }
    if (CurLevel == 0) invoke(Name("ShowHelp"), kShowHelpDelay);
    if (StationsReached > 0 && StationsReached < TotalStations) ShowMsg("More Passengers are waiting", false);
}

void TrainController::startMovingSound() const {
    TrainSound* sound = nullptr;
    if (GameObject* t = train()) sound = t->getComponentInChildren<TrainSound>();
    if (!sound) sound = TrainSound::instance;
    if (sound) sound->StartMovingSound();
}

Routine TrainController::TrainStartWatch() {
    while (!TrainStarted) {
        if (Accel > 0.f) {
            TrainStarted = true;
            startMovingSound();
            setShown(AccelHelp, false);
            // The tutorial's 3D throttle sign has done its work too.
            if (CurLevel == 0 && Scon) Scon->AccelHelper3D(false);
        }
        co_await NextFrame{};
    }
}

void TrainController::LevelCompleted() {
    if (!PrefsSystem::of(engine()).hasKey("IsgameStarted") || CurLevel == 0) {
        LevelStars = 3;
    } else if (CurLevel < 1 || CurLevel > static_cast<int>(maxXP.size())) {
        engine().log().error("TrainController: maxXP has no entry for level " + std::to_string(CurLevel) +
                             "; no stars");
        LevelStars = 0;
    } else {
        LevelStars = starsFor(maxXP[static_cast<std::size_t>(CurLevel - 1)], TotalXP);
    }
    engine().scenes().loadScene("LevelComplete");
}

// ---- HUD pieces -------------------------------------------------------------------------------------------

void TrainController::ShowUI() {
    setShown(HUD, true);
}

void TrainController::HideUI() {
    setShown(HUD, false);
}

void TrainController::ShowDoorButton() {
    if (CurLevel == 0 && StationsReached == 0) {
        if (!DoorCanbeClosed) {
            setShown(DoorHelp1, true);
        } else {
            setShown(DoorHelp1, false);
            setShown(DoorHelp2, true);
        }
    }
    if (StationsReached < TotalStations) setShown(DoorButton, true);
    if (GameObject* o = DoorButton.get())
        if (auto* image = o->getComponent<Image>()) image->sprite = DoorSprites[DoorCanbeClosed ? 1 : 0];
}

void TrainController::HideDoorButton() {
    setShown(DoorButton, false);
}

void TrainController::turnLeft(bool isLeft) {
    // Through the driver's input record where there is one: it lights the request's button.
    if (DriverInput* in = record()) {
        in->requestTurn(isLeft ? -1 : 1);
        return;
    }
    LeftTurn = isLeft;
    RightTurn = !isLeft;
}

void TrainController::resetTurns() {
    if (DriverInput* in = record()) {
        in->requestTurn(0);
        return;
    }
    LeftTurn = false;
    RightTurn = false;
}

void TrainController::indicateTurn(bool isLeft) {
    setShown(TurnIndicators[isLeft ? 0 : 1], true);
    invoke(Name("hideIndicators"), kHideIndicatorsDelay);
}

void TrainController::hideIndicators() {
    for (GameObject* indicator : TurnIndicators)
        setShown(indicator, false);
}

void TrainController::ShowMsg(std::string_view text, bool isNegative) {
    GameObject* msg = msgText.get();
    if (!msg) return;
    if (GameObject* anchor = CanvasRef.get()) msg->transform().setPosition(anchor->transform().position());
    if (auto* t = msg->getComponent<Text>()) {
        t->text = std::string(text);
        t->color = isNegative ? Color::red() : Color::white();
    }
    msg->setActive(true);
    Vec3 top = msg->transform().position();
    top.y += kMsgRise;
    tween::moveTo(*msg, top, Axes::Y).time(kMsgRiseSeconds).ease(Ease::InOutSine);
    invoke(Name("hideMsg"), kHideMsgDelay);
}

void TrainController::hideMsg() {
    if (GameObject* msg = msgText.get()) {
        tween::stop(*msg);
        msg->setActive(false);
    }
}

// ---- tutorial prompts -------------------------------------------------------------------------------------

void TrainController::showPrompt(GameObject* prompt, bool freezes, bool skippedInDriveView) {
    if (skippedInDriveView && CurCamView == CamView::DriveView) return;
    // A level without this prompt must not stop for good: nothing would be there to close.
    if (!prompt) return;
    setShown(prompt, true);
    if (freezes) engine().time().setTimeScale(0.f);
}

void TrainController::ShowHelp() {
    showPrompt(AccelHelp, false, false);
}

void TrainController::HideOtherHelps() {
    setShown(SwipeHelp, false);
    setShown(AccelHelp, false);
}

void TrainController::ShowSwipeHelp() {
    showPrompt(SwipeHelp, false, true);
}

void TrainController::ShowBrakeHelp() {
    showPrompt(BrakeHelp, true, true);
}

void TrainController::ShowTurnHelp() {
    showPrompt(TurnHelp, true, true);
}

void TrainController::ShowCamHelp() {
    showPrompt(CameraHelp, false, false);
}

void TrainController::HornXPHelp() {
    showPrompt(HornXP, true, false);
}

void TrainController::SignalHelp() {
    showPrompt(SignalHelpr, true, false);
}

// ---- HUD controls -----------------------------------------------------------------------------------------

void TrainController::PauseGame(bool pause) {
    if (pause) {
        setShown(PausePanel, true);
        invoke(Name("slowTime"), kSlowTimeDelay);
        State = Gamestate::Paused;
        AudioListener::setVolume(engine(), 0.f);
        AdPlacements::showInterstitial(engine());
        AdPlacements::showMediumBanner(engine());
    } else {
        setShown(PausePanel, false);
        engine().time().setTimeScale(1.f);
        State = Gamestate::Active;
        AudioListener::setVolume(engine(), 1.f);
        AdPlacements::showBanner(engine());
    }
}

void TrainController::slowTime() {
    // The pause screen stops the game whether or not a banner covers it: a countdown and a train running on
    // behind it would cost the player the level. Resumed meanwhile, nothing is left to stop.
    if (State == Gamestate::Paused) engine().time().setTimeScale(0.f);
}

void TrainController::HaltBreak() {
    BGSoundManager::playEffectIfPresent(BGSoundManager::kBrakeHalt);
    Breaking = true;
    Accel = 0.f;
    if (DriverInput* in = record())
        in->haltBrake();
    else
        setSlider(AccelSlider, 0.f);
}

void TrainController::HornSound() {
    BGSoundManager::playEffectIfPresent(BGSoundManager::kHorn);
}

void TrainController::StopBreakSound() {
    BGSoundManager::stopEffectsIfPresent();
}

void TrainController::HornAction(bool hold) {
    soundingHorn = hold;
    if (DriverInput* in = record())
        in->setHornButton(hold); // the record cuts the horn once no control holds it
    else if (!hold)
        BGSoundManager::stopEffectIfPlaying(BGSoundManager::kHorn); // sounded only while held
}

void TrainController::LightOffOn() {
    if (GameObject* light = LightObj.get()) light->setActive(!light->activeSelf());
}

void TrainController::UpdateCamIndex() {
    if (engine().time().timeScale() == 0.f) return;
    Image* button = nullptr;
    if (GameObject* o = CamBtn.get()) button = o->getComponent<Image>();
    // A level with a route camera shows it after the free orbit view, before the cycle starts again.
    RouteCamView* route = RouteCamView::of(engine());
    if (route && !route->showing() && CurCamView == CamView::FreeOrbit) {
        route->show(true);
        if (button) button->sprite = allCamSprites[0];
        return;
    }
    if (route) route->show(false);
    CurCamView = static_cast<CamView>((static_cast<int>(CurCamView) + 1) % 5);
    const std::size_t picture = CurCamView == CamView::FreeOrbit ? 0 : static_cast<std::size_t>(CurCamView) + 1;
    if (button) button->sprite = route && CurCamView == CamView::FreeOrbit ? route->Sprite : allCamSprites[picture];
    sendToTrain("SetCam");
    controlsForView();
}

bool TrainController::cabOnScreen() const {
    // A spot shot is drawn over the driver's view: the cab and its levers are out of sight meanwhile.
    return CurCamView == CamView::DriveView && !(SpotCam.get() && SpotCam.get()->activeInHierarchy());
}

void TrainController::controlsForView() {
    // In the driver view the cab's levers and dial stand in for the HUD driving group (throttle, brake, speed
    // dial), so it is left out there; in every other view the group must be back, or the player would have no
    // throttle and no brake. Both are views of the driver's input record, so either shows the throttle the
    // other left.
    if (inAction) return;
    if (cabOnScreen()) {
        // The cab levers work whenever the cab is in view (a stop that ended elsewhere switched them off); they
        // show the record's throttle by themselves.
        AccelLiver::enabled = true;
        setShown(UIControlles, false);
    } else {
        setShown(UIControlles, true);
        setSlider(AccelSlider, Accel);
    }
}

void TrainController::LockCam() {
    setShown(CamButton, false);
    if (CurCamView != CamView::DriveView) {
        CurCamView = CamView::DriveView;
        sendToTrain("SetCam");
        controlsForView();
    }
}

void TrainController::UnlockCam() {
    setShown(CamButton, true);
}

void TrainController::Replay() {
    engine().time().setTimeScale(1.f);
    AudioListener::setVolume(engine(), 1.f);
    Loading::LevelToGO = engine().scenes().activeSceneName();
    engine().scenes().loadScene("Loading");
}

void TrainController::Exit() {
    engine().time().setTimeScale(1.f);
    // Leaving from the pause screen, which silenced the listener: the rest of the game must be heard again.
    AudioListener::setVolume(engine(), 1.f);
    engine().scenes().loadScene("Menu");
}

void TrainController::RestartLevel() {
    engine().scenes().loadScene(engine().scenes().activeSceneIndex());
}

void TrainController::StartFromSavePoint() {
    GameObject* backup = BackUpTrain.get();
    if (!backup) {
        engine().log().error("TrainController: no backup train to restart from");
        return;
    }
    // A crash shot detached the old train's action camera: it goes with the train it filmed.
    if (GameObject* old = train())
        if (auto* rig = old->getComponent<CamManager>()) setShown(rig->ActionCam, false);
    setShown(TrainOnTrack, false);
    GameObject& fresh = engine().instantiate(*backup);
    TrainOnTrack = &fresh;
    Scon = fresh.getComponent<TrainSelfControll>();
    if (GameObject* point = SavePoint.get()) {
        fresh.transform().setPosition(point->transform().position());
        fresh.transform().setRotation(point->transform().rotation());
    }
    fresh.setActive(true);
    // The light button switches the new train's lamp, as the old one's stood.
    if (GameObject* oldLight = LightObj.get())
        for (GameObject* lamp : engine().findGameObjectsWithTag("Light"))
            if (lamp->transform().isChildOf(fresh.transform())) {
                lamp->setActive(oldLight->activeSelf());
                LightObj = lamp;
                break;
            }
    engine().time().setTimeScale(1.f);
    if (GameObject* actionCamera = engine().find("ActionCamera")) actionCamera->setActive(false);
    setShown(SavePannel, false);
    // The crash that led here left the level failed: the new run must count its stops and its crashes.
    if (State == Gamestate::LevelFailed) State = Gamestate::Active;
    if (auto* offer = getComponent<SaveOffer>()) offer->taken();
}

} // namespace ns
