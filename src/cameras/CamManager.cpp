/*
 * Switches a train between its driving views, the station shots flown along camera paths, and the
 * crash shots. The shots hide the driving views before they show the action camera; SetCam is the
 * way back, turning the action camera off and the current view on. The controller is read from its
 * shared instance at each call and supplies the current view, the HUD and the train, and most
 * steps go on without it. Other components on the train are reached by broadcast messages, so the
 * strings here must match the names their receivers register.
 */
#include "cameras/CamManager.h"

#include "level/TrainController.h"
#include "platform/campath/CameraPathAnimator.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "train/TrainSound.h"

namespace ns {

CamManager* CamManager::instance = nullptr;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("CamManager", [] { CamManager::instance = nullptr; });

namespace {

// Where the crash shots put the action camera, in metres.
constexpr float kCrashCamUp = 3.f;
constexpr float kCrashCamRight = 8.f;
// Up is the world's vertical, while left and back follow the barricade's own axes, so the shot
// turns with the way the barricade faces.
constexpr float kBarricadeCamUp = 8.f;
constexpr float kBarricadeCamLeft = 6.f;
constexpr float kBarricadeCamBack = 8.f;
// The barricade shot's slow turn: a tenth of a full turn about the camera's own y axis.
constexpr float kBarricadeTurnDegrees = 36.f;
constexpr float kBarricadeTurnSeconds = 2.f;

} // namespace

// The last rig to start becomes the shared instance. Both paths go off first, so neither is active
// unless StartAction then shows path 0.
void CamManager::start() {
    instance = this;
    setPathShown(0, false);
    setPathShown(1, false);
    // A train brought in once the level is under way (a save-point restart) goes straight to the current view.
    TrainController* controller = TrainController::instance;
    if (controller && controller->GameStarted)
        SetCam();
    else
        StartAction();
}

void CamManager::onDestroy() {
    // A newer rig may already have taken the instance over, and the old one's end must not clear
    // it.
    if (instance == this) instance = nullptr;
}

// ---- helpers ------------------------------------------------------------------------------------------------

void CamManager::setShown(GameObject* o, bool shown) const {
    if (o) o->setActive(shown);
}

void CamManager::hideAllViews() const {
    for (GameObject* id : AllCams)
        setShown(id, false);
}

// Switches on both the object and its Camera, because SetCam switches off both; activating the
// object alone would leave the camera disabled.
void CamManager::showActionCam() const {
    GameObject* cam = ActionCam.get();
    if (!cam) return;
    cam->setActive(true);
    if (auto* camera = cam->getComponent<Camera>()) camera->setEnabled(true);
}

void CamManager::broadcast(const char* message) {
    gameObject().broadcastMessage(Name(message));
}

// The index is used unchecked, unlike in actionPath, so i must be 0 or 1.
void CamManager::setPathShown(std::size_t i, bool shown) const {
    setShown(ActionCamAnim[i], shown);
}

void CamManager::stopMovingSound() const {
    // The train's own sound comes first; the shared one is only a fallback, as it may belong to
    // another train.
    TrainSound* sound = gameObject().getComponentInChildren<TrainSound>();
    if (!sound) sound = TrainSound::instance;
    if (sound) sound->StopMovingSound();
}

void CamManager::playPath(std::size_t i) const {
    if (CameraPathAnimator* path = actionPath(i)) path->play();
}

// Gives nullptr for an index past the end, an object that is gone and an object without an
// animator, so callers need a single test.
CameraPathAnimator* CamManager::actionPath(std::size_t i) const {
    if (i >= ActionCamAnim.size()) return nullptr;
    GameObject* o = ActionCamAnim[i].get();
    return o ? o->getComponent<CameraPathAnimator>() : nullptr;
}

Camera* CamManager::actionCamera() const {
    GameObject* o = ActionCam.get();
    return o ? o->getComponent<Camera>() : nullptr;
}

// ---- driving views ------------------------------------------------------------------------------------------

void CamManager::SetCam() {
    TrainController* controller = TrainController::instance;
    if (controller) {
        setShown(controller->CamButton.get(), true);
        controller->ShowUI();
    }
    if (GameObject* cam = ActionCam.get()) {
        if (auto* camera = cam->getComponent<Camera>()) camera->setEnabled(false);
        cam->setActive(false);
    }
    // Read once: a receiver of the activation could not change the view under the loop.
    const CamView view = controller ? controller->CurCamView : CamView::FreeOrbit;
    // The enum value is the index into AllCams: a view of value 2 turns on AllCams[2] and turns
    // the others off. A value past the end of the list turns them all off.
    const auto current = static_cast<std::size_t>(view);
    for (std::size_t i = 0; i < AllCams.size(); ++i)
        setShown(AllCams[i], i == current);
    setShown(Driver, view != CamView::DriveView);
}

// Leaves the action camera on and the HUD as it is; SetCam has to follow to get back to driving.
void CamManager::FinishAction() {
    setPathShown(0, false);
    setPathShown(1, false);
}

void CamManager::TriggerSpotCam(bool activate) {
    if (activate)
        hideAllViews();
    else
        SetCam();
}

// ---- scripted shots -----------------------------------------------------------------------------------------

void CamManager::StartAction() {
    setPathShown(1, false);
    setPathShown(0, true);
    hideAllViews();
    broadcast("FreezTrain");
    if (TrainController* controller = TrainController::instance) {
        setShown(controller->CamButton.get(), false);
        controller->HideUI();
    }
    showActionCam();
    broadcast("Reposition");
    setPathShown(1, false);
    setPathShown(0, true);
    // Played last, once the path's object and the action camera are active.
    playPath(0);
}

void CamManager::PickupAction() {
    TrainController* controller = TrainController::instance;
    stopMovingSound();
    if (controller) controller->TrainStarted = false;
    hideAllViews();
    broadcast("FreezTrain");
    if (controller) setShown(controller->UIControlles.get(), false);
    showActionCam();
    if (controller) controller->HideUI();
    broadcast("Reposition");
    setPathShown(1, false);
    setPathShown(0, true);
    playPath(0);
}

void CamManager::DropAction() {
    TrainController* controller = TrainController::instance;
    if (controller) controller->TrainStarted = false;
    stopMovingSound();
    if (controller) {
        controller->HideUI();
        setShown(controller->UIControlles.get(), false);
    }
    // Does not hold up the shot: the routine waits out its delay while the steps below run at
    // once.
    startCoroutine(DelayedDrop(kDropDelay));
    hideAllViews();
    broadcast("FreezTrain");
    showActionCam();
    setPathShown(0, false);
    setPathShown(1, true);
    playPath(1);
}

// sec is taken by value, so it lives on in the routine while it is suspended.
Routine CamManager::DelayedDrop(float sec) {
    co_await WaitForSeconds{sec};
    broadcast("StepOut");
    broadcast("OpenDoor");
}

void CamManager::ActionPathEnded() {
    if (TrainController* controller = TrainController::instance) controller->ShowDoorButton();
}

// ---- crash shots --------------------------------------------------------------------------------------------

void CamManager::LevelFailAction(Vec3 pos) {
    hideAllViews();
    showActionCam();
    GameObject* cam = ActionCam.get();
    if (!cam) {
        engine().log().error("CamManager: '" + gameObject().name() + "' has no action camera for the crash shot");
        return;
    }
    Transform& t = cam->transform();
    // With the crash at the origin and the rig's right along +x, the camera stands at (8, 3, 0).
    // The aim depends on this position, so lookAt comes after it.
    t.setPosition(pos + Vec3::up() * kCrashCamUp + transform().right() * kCrashCamRight);
    t.lookAt(pos);
    detachAndSlowTrain(*cam);
    startSlowMotion(kCrashSlowMotion);
}

void CamManager::BarricadeAction(Transform& pos) {
    hideAllViews();
    showActionCam();
    GameObject* cam = ActionCam.get();
    if (!cam) {
        engine().log().error("CamManager: '" + gameObject().name() + "' has no action camera for the barricade shot");
        return;
    }
    Transform& t = cam->transform();
    // For a barricade at the origin with right along +x and forward along +z, this gives (-6, 8,
    // -8): above, to the left and behind.
    t.setPosition(pos.position() + Vec3::up() * kBarricadeCamUp - pos.right() * kBarricadeCamLeft -
                  pos.forward() * kBarricadeCamBack);
    // Engine is the member handle to the locomotive body here, not the class that engine()
    // returns. The aim is set before the tween because the turn is relative to it; without a body,
    // the turn starts from the rotation the camera already has.
    if (GameObject* body = Engine.get()) t.lookAt(body->transform());
    tween::rotateBy(*cam, {0.f, kBarricadeTurnDegrees, 0.f}).time(kBarricadeTurnSeconds).ease(Ease::OutExpo);
    detachAndSlowTrain(*cam);
    // The barricade flies off under physics; a second body on it would fight the first.
    GameObject& barricade = pos.gameObject();
    if (!barricade.getComponent<Rigidbody>()) barricade.addComponent<Rigidbody>();
    startSlowMotion(kBarricadeSlowMotion);
}

void CamManager::detachAndSlowTrain(GameObject& cam) {
    // Off the train, so the camera stays where it watches the crash from; a path still flying it would
    // pull it away again.
    cam.transform().setParent(nullptr, true);
    for (std::size_t i = 0; i < ActionCamAnim.size(); ++i)
        if (CameraPathAnimator* path = actionPath(i)) path->pause();
    GameObject* train = nullptr;
    if (TrainController* controller = TrainController::instance) train = controller->TrainOnTrack.get();
    // Without a train from the controller, the message goes to this rig's own object, which is the
    // train's root.
    if (!train) train = &gameObject();
    train->broadcastMessage(Name("LimitedFreez"));
}

void CamManager::startSlowMotion(float timeScale) {
    slowMotion(timeScale);
    engine().log().info("Hitted Slow Motion Effect");
}

void CamManager::slowMotion(float value) {
    // The scale is that of the whole game, not just the camera, and stays until it is set again.
    // At 0.2, one second of game time takes five real seconds.
    engine().time().setTimeScale(value);
}

} // namespace ns
