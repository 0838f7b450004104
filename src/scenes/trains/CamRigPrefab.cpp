#include "scenes/trains/CamRigPrefab.h"

#include "cameras/ActionCamera.h"
#include "cameras/CamManager.h"
#include "cameras/DriverView.h"
#include "cameras/MouseorbitImproved.h"
#include "cameras/SmoothMouseLook.h"
#include "cameras/TouchDragControll.h"
#include "level/CamView.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/campath/CameraPath.h"
#include "platform/campath/CameraPathAnimator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "train/AccelLiver.h"
#include "train/Break3D.h"
#include "train/SpeedNeedle.h"
#include "train/TrainLayers.h"
#include "train/TurnLiver.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace ns {

namespace {

void requirePositive(float value, const char* what) {
    if (!(value > 0.f) || !std::isfinite(value))
        throw std::invalid_argument(std::string("CamRigPrefab: ") + what + " must be a positive number, not " +
                                    std::to_string(value));
}

GameObject& camera(Engine& engine, GameObject& parent, const char* name, const Vec3& at, const Vec3& lookAt,
                   float depth) {
    GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(Quat::lookRotation(lookAt - at));
    o.addComponent<Camera>().depth = depth;
    return o;
}

// ---- cab levers -----------------------------------------------------------------------------------------------
// Both stand just ahead of the driver's seat, low in the DriveView picture, throttle on the right. Their
// handles are trigger boxes on layer 10, which the ray casts see and the train's bodies (8) and the
// track-side triggers (0) never meet; they pivot at their base about the local x axis.

constexpr Vec3 kLeverHandle{0.1f, 0.3f, 0.1f};

// The driver's look-around, in degrees from the seat's straight-ahead view: with a 60 degree picture, far
// enough to see along the side windows and down to the levers, never into the roof or a wall.
constexpr float kDriverLookYaw = 35.f;
constexpr float kDriverLookUp = 12.f;
constexpr float kDriverLookDown = 20.f;

GameObject& lever(Engine& engine, GameObject& body, const char* name, const Vec3& at) {
    GameObject& o = engine.createObject(name, &body);
    o.setLayer(TrainLayers::kSelfOnly);
    o.transform().setLocalPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.setIsTrigger(true);
    box.setSize(kLeverHandle);
    box.setCenter({0.f, kLeverHandle.y * 0.5f, 0.f});
    return o;
}

// The brake handle's pull: forward to the pulled pose while "Breaking" holds, straight back when it ends.
std::shared_ptr<const AnimatorController> brakeLeverAnimation() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("BrakeLiver");
        c->addBool("Breaking");
        c->addState("Released", 1.f).clip.eulerAngles({{0.f, {0.f, 0.f, 0.f}}});
        c->addState("Pulled", 0.25f).clip.eulerAngles({{0.f, {0.f, 0.f, 0.f}}, {0.25f, {35.f, 0.f, 0.f}}});
        c->addTransition("Released", "Pulled").ifTrue("Breaking");
        c->addTransition("Pulled", "Released").ifFalse("Breaking");
        return c;
    }();
    return controller;
}

// The cab's speed dial faces the driver (its forward toward the seat, so the needle's turn about it reads
// clockwise); the number sits on a small world-space canvas under the needle.
void addSpeedDial(Engine& engine, GameObject& body, const Vec3& seat, GameObject& driveCam, CamRigPrefab::Result& r) {
    GameObject& dial = engine.createObject("SpeedDial", &body);
    dial.transform().setLocalPosition(seat + CamRigPrefab::kSpeedDialFromSeat);
    dial.transform().setLocalRotation(Quat::euler(0.f, 180.f, 0.f));
    r.speedDial = &dial;

    GameObject& needle = engine.createObject("SpeedNeedle", &dial);
    needle.transform().setLocalRotation(Quat::angleAxis(-CamRigPrefab::kNeedleSweep * 0.5f, Vec3::forward()));
    auto& n = needle.addComponent<SpeedNeedle>();
    n.min = 0.f;
    n.max = CamRigPrefab::kNeedleSweep;
    r.speedNeedle = &needle;

    GameObject& canvasObj = engine.createObject("SpeedCanvas", &dial);
    // Turned back to face away from the driver, as a canvas that is read from the front is.
    canvasObj.transform().setLocalPosition({0.f, -0.05f, 0.002f});
    canvasObj.transform().setLocalRotation(Quat::euler(0.f, 180.f, 0.f));
    canvasObj.transform().setLocalScale({0.0005f, 0.0005f, 0.0005f});
    auto& crt = canvasObj.addComponent<RectTransform>();
    crt.sizeDelta = {160.f, 70.f};
    auto& canvas = canvasObj.addComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldCamera = driveCam.getComponent<Camera>();
    GameObject& label = engine.createObject("SpeedText", &canvasObj);
    auto& lrt = label.addComponent<RectTransform>();
    lrt.setAnchors(Vec2::zero(), Vec2::one());
    lrt.sizeDelta = Vec2::zero();
    auto& text = label.addComponent<Text>();
    text.fontSize = 56;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    n.SpeedText = &label;
    r.speedText = &label;
}

void addCabLevers(Engine& engine, GameObject& body, const Vec3& seat, CamRigPrefab::Result& r) {
    GameObject& throttle =
        lever(engine, body, CamRigPrefab::kThrottleLeverName, seat + CamRigPrefab::kThrottleLeverFromSeat);
    auto& liver = throttle.addComponent<AccelLiver>();
    liver.min = 0.f;
    liver.max = 60.f;
    r.throttleLever = &throttle;

    GameObject& brake = lever(engine, body, CamRigPrefab::kBrakeLeverName, seat + CamRigPrefab::kBrakeLeverFromSeat);
    brake.addComponent<Animator>(brakeLeverAnimation());
    brake.addComponent<Break3D>();
    r.brakeLever = &brake;

    // The turn lever tilts sideways about its local z axis; it is picked through the driver's camera.
    GameObject& turn = lever(engine, body, CamRigPrefab::kTurnLeverName, seat + CamRigPrefab::kTurnLeverFromSeat);
    turn.addComponent<TurnLiver>().Cam = r.views[3];
    r.turnLever = &turn;
    addSpeedDial(engine, body, seat, *r.views[3], r);
}

} // namespace

CamRigPrefab::Result CamRigPrefab::buildCamRig(Engine& engine, GameObject& trainRoot, const Options& options) {
    const Vec3 size = options.bodySize;
    requirePositive(size.x, "bodySize.x");
    requirePositive(size.y, "bodySize.y");
    requirePositive(size.z, "bodySize.z");
    requirePositive(options.pickupSeconds, "pickupSeconds");
    requirePositive(options.dropSeconds, "dropSeconds");
    if (!(options.trainLength >= size.z))
        throw std::invalid_argument("CamRigPrefab: trainLength " + std::to_string(options.trainLength) +
                                    " is shorter than the locomotive (" + std::to_string(size.z) + ")");

    GameObject& body = options.locomotive ? *options.locomotive : trainRoot;
    // Landmarks of the body's frame: +Z is forward, the box stands on the clearance above the origin.
    const float floor = options.bodyClearance;
    const float roof = floor + size.y;
    const float front = size.z * 0.5f;
    const float tail = front - options.trainLength; // the back of the last coach
    const Vec3 centre{0.f, floor + size.y * 0.5f, 0.f};
    const Vec3 seat{-size.x * 0.25f, floor + size.y * 0.7f, front - 1.2f};

    Result r;
    // EndCam: high behind the last coach, the whole train ahead of it.
    r.views[0] = &camera(engine, body, "EndCam", {0.f, roof + 4.f, tail - 12.f}, {0.f, roof, front}, kViewDepth);
    // cabinView: outside the cab by its side window, looking down the line past the cab.
    r.views[1] = &camera(engine, body, "cabinView", {size.x * 0.5f + 0.8f, roof - 0.5f, front - 2.f},
                         {size.x * 0.5f, roof - 1.f, front + 30.f}, kViewDepth);
    // TrackView: low on the track ahead, facing the oncoming locomotive.
    r.views[2] = &camera(engine, body, "TrackView", {1.5f, 1.2f, front + 18.f}, centre, kViewDepth);
    // DriveView: the driver's seat; the cab levers pick through this camera.
    GameObject& drive = camera(engine, body, "DriveView", seat, seat + Vec3{0.f, -0.4f, 10.f}, kViewDepth);
    drive.setTag("DriverCam");
    drive.addComponent<DriverView>().Target = &body;
    // A drag turns the driver's head; lifting the finger brings it back to the levers.
    auto& look = drive.addComponent<SmoothMouseLook>();
    look.AutoReset = true;
    // The head turns within what the windscreen shows: a little up, down to the levers, and to its pillars.
    look.minimumX = -kDriverLookYaw;
    look.maximumX = kDriverLookYaw;
    look.minimumY = -kDriverLookDown;
    look.maximumY = kDriverLookUp;
    drive.addComponent<TouchDragControll>();
    r.views[3] = &drive;
    addCabLevers(engine, body, seat, r);
    // FreeOrbit: above and behind the locomotive, where the orbit controller starts from.
    const Vec3 orbitFrom{8.f, roof + 5.f, -size.z};
    r.views[4] = &camera(engine, body, "FreeOrbit", orbitFrom, centre, kViewDepth);
    // The orbit hangs behind its target along the target's forward axis: a pivot at the body's centre facing
    // backwards puts the camera where it was placed, and a drag swings it round the locomotive.
    GameObject& pivot = engine.createObject("OrbitPivot", &body);
    pivot.transform().setLocalPosition(centre);
    pivot.transform().setLocalRotation(Quat::euler(0.f, 180.f, 0.f));
    auto& orbit = r.views[4]->addComponent<MouseorbitImproved>();
    orbit.target = &pivot;
    orbit.distance = (orbitFrom - centre).magnitude();

    GameObject& driver = engine.createObject("Driver", &body);
    driver.transform().setLocalPosition(seat + Vec3{0.f, -0.9f, 0.3f});
    r.driver = &driver;

    // The station shots film the platform side, the train's left, where its doors open and the passengers
    // wait and walk.
    const float side = -1.f;
    // The action camera waits off until a shot shows it.
    GameObject& action =
        camera(engine, body, "ActionCamera", {side * size.x * 4.f, roof + 6.f, front + 20.f}, centre, kActionDepth);
    action.addComponent<ActionCamera>();
    action.getComponent<Camera>()->setEnabled(false);
    action.setActive(false);
    r.actionCamera = &action;

    // Path 0, the intro and the pick-up: in from high ahead, round the platform side, down to stand ahead of
    // the cab on the platform side, looking back along the train: the doors, the platform and its passengers.
    CameraPath pickup;
    pickup.addSegment({side * size.x * 3.f, roof + 12.f, front + 30.f}, {side * size.x * 7.f, roof + 9.f, front + 15.f},
                      {side * size.x * 7.f, roof + 5.f, front}, {side * size.x * 5.f, roof + 3.f, front + 5.f});
    pickup.continueTo({side * size.x * 3.5f, roof + 2.f, front + 10.f},
                      {side * size.x * 3.f, roof + 1.5f, front + 14.f},
                      {side * size.x * 3.f, roof + 1.5f, front + 18.f});
    pickup.setOrientation(CameraPath::Orientation::LookAtTarget);
    // Path 1, the drop: from beside the cab, back and up, the coaches' doors between camera and locomotive.
    CameraPath drop;
    drop.addSegment({side * size.x * 2.f, roof + 1.f, front + 4.f}, {side * size.x * 3.f, roof + 3.f, 0.f},
                    {side * size.x * 4.f, roof + 5.f, tail * 0.5f}, {side * size.x * 5.f, roof + 6.f, tail - 10.f});
    drop.setOrientation(CameraPath::Orientation::LookAtTarget);

    const char* pathNames[2] = {"PickupPath", "DropPath"};
    CameraPath* paths[2] = {&pickup, &drop};
    const float seconds[2] = {options.pickupSeconds, options.dropSeconds};
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject& o = engine.createObject(pathNames[i], &body);
        auto& anim = o.addComponent<CameraPathAnimator>();
        anim.setPath(*paths[i]);
        anim.setTarget(action);
        anim.setLookTarget(body);
        anim.setDuration(seconds[i]);
        anim.setLoopMode(CameraPathAnimator::LoopMode::Once);
        r.paths[i] = &anim;
    }
    // After the intro and each pick-up flight the player opens the doors.
    r.paths[0]->setEndMessage(trainRoot, "ActionPathEnded");

    auto& rig = trainRoot.addComponent<CamManager>();
    for (GameObject* view : r.views)
        rig.AllCams.push_back(view);
    rig.ActionCam = &action;
    rig.ActionCamAnim = {&r.paths[0]->gameObject(), &r.paths[1]->gameObject()};
    rig.Engine = &body;
    rig.Driver = &driver;
    r.manager = &rig;
    return r;
}

} // namespace ns
