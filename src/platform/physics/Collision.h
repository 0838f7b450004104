// What a collider's components learn when it starts touching another collider.
#pragma once

#include "platform/core/Vec3.h"

#include <vector>

namespace ns {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point;             // world position of the contact
    Vec3 normal;            // unit normal, pointing from the other collider toward this one
    float separation = 0.f; // negative while the two overlap
};

struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the body the other collider belongs to, nullptr for a static one
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity; // velocity of the other side minus this side's, at the first contact

    GameObject& gameObject() const; // the other collider's object
};

} // namespace ns
