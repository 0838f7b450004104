// The cab brake lever, grabbed through the "DriverCam" camera: brakes (and cuts the throttle) while a finger
// holds it, through the driver's input record; lifting that finger (wherever it is lifted) or leaving the cab
// view ends it. Releases of other presses leave the brakes alone. Its animator's bool
// "Breaking" pulls the handle while held.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class Animator;
class Camera;
class TrainController;

class Break3D : public Component {
    NS_COMPONENT(Break3D)
    NS_REFS(Break3D, NS_REF(Anim), NS_REF(Cam), NS_REF(Controller), NS_REF(controller))
public:
    // The level controller, found on "GameManager" when the lever loads ...
    Ref<TrainController> Controller;
    // ... and taken from TrainController::instance on the first frame; this one is used when both are set.
    Ref<TrainController> controller;
    Ref<Animator> Anim;
    // The object of the "DriverCam" camera.
    Ref<GameObject> Cam;

    Break3D() = default;
    Break3D(const Break3D&) = default;

    void awake() override;
    void start() override;
    void update() override;

    Camera* camera() const;
    void onDisable() override;
    bool held() const { return held_; }

private:
    bool held_ = false;
    TrainController* level() const;
};

} // namespace ns
