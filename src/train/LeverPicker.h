// How the cab levers find their camera and tell whether a finger is on them: a ray from the "DriverCam"
// camera through the pointer, within a hand's reach, meets the lever's own collider first among the colliders
// of the cab controls' layer (the lever's own).
#pragma once

#include "platform/render/Vec2.h"

namespace ns {

class Camera;
class Engine;
class GameObject;

class LeverPicker {
public:
    // The active object tagged "DriverCam" in the lever's own train (the tree of its root), else the first
    // active one of the scene; nullptr when there is none.
    static GameObject* findDriverCam(GameObject& lever);
    // The camera on that object while it lives, else nullptr.
    static Camera* cameraOf(GameObject* camObject);
    // False without a physics world, or without a camera that is on (the driver view is showing).
    static bool picked(const Engine& engine, const Camera* cam, const GameObject& lever, Vec2 screenPoint);
};

} // namespace ns
