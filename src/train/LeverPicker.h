// How the cab levers find their camera and tell whether a finger is on them: a ray from the "DriverCam"
// camera through the pointer, within a hand's reach, meets the lever's handle box where it is drawn now, with no
// other collider of the cab controls' layer (the lever's own) in front of it.
#pragma once

#include "platform/core/ObjectId.h"
#include "platform/render/Vec2.h"

#include <optional>

namespace ns {

class BoxCollider;
class Camera;
class Transform;
struct Ray;
class Engine;
class GameObject;

class LeverPicker {
public:
    // The active object tagged "DriverCam" in the lever's own train (the tree of its root), else the first
    // active one of the scene; an invalid id when there is none.
    static ObjectId findDriverCam(const GameObject& lever);
    // The camera on that object while it lives, else nullptr.
    static Camera* cameraOf(const Engine& engine, ObjectId camObject);
    // False without a physics world, or without a camera that is on (the driver view is showing).
    static bool picked(const Engine& engine, const Camera* cam, const GameObject& lever, Vec2 screenPoint);
    // How far along the ray it meets the box (in its transform's frame), within a hand's reach of its origin.
    static std::optional<float> throughBox(const Ray& ray, const Transform& t, const BoxCollider& box);
};

} // namespace ns
