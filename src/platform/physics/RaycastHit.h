// The first collider a ray cast met.
#pragma once

#include "platform/core/Vec3.h"

namespace ns {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body of that collider, nullptr for a static one
    Vec3 point;
    Vec3 normal;
    float distance = 0.f;
};

} // namespace ns
