// Centre lines and wheel sets for the rail tests.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rail.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <vector>

namespace ns::test {

inline std::vector<Vec3> straightPoints(const Vec3& from, const Vec3& dir, float length, float spacing = 0.5f) {
    std::vector<Vec3> pts;
    const int n = int(std::ceil(length / spacing));
    for (int i = 0; i <= n; ++i)
        pts.push_back(from + dir.normalized() * (length * float(i) / float(n)));
    return pts;
}

// An arc leaving `from` along heading angle `heading0` (radians about +Y, 0 = +Z, pi/2 = +X), turning right
// (toward +X from +Z) when `right`, through `angle` radians.
inline std::vector<Vec3> arcPoints(const Vec3& from, float heading0, float radius, float angle, bool right,
                                   float spacing = 0.8f) {
    std::vector<Vec3> pts;
    const int n = int(std::ceil(radius * angle / spacing));
    const float s = right ? 1.f : -1.f;
    const Vec3 toCentre{std::cos(heading0) * s, 0, -std::sin(heading0) * s};
    const Vec3 centre = from + toCentre * radius;
    for (int i = 0; i <= n; ++i) {
        const float h = heading0 + s * angle * float(i) / float(n);
        pts.push_back(centre - Vec3{std::cos(h) * s, 0, -std::sin(h) * s} * radius);
    }
    return pts;
}

inline GameObject& makeRail(Engine& engine, const std::string& name, std::vector<Vec3> pts, float derailSpeed = 0.f,
                            GameObject* parent = nullptr) {
    GameObject& o = engine.createObject(name, parent);
    auto& r = o.addComponent<Rail>();
    r.setPoints(std::move(pts));
    r.derailSpeed = derailSpeed;
    return o;
}

// A 1 kg wheel set standing on the centre line at `at`, axle along local X, heading along world `heading`.
inline GameObject& makeWheelSet(Engine& engine, const std::string& name, const Vec3& at, float radius = 0.5f,
                                const Vec3& heading = Vec3::forward(), float mass = 1.f) {
    GameObject& o = engine.createObject(name);
    o.setLayer(8);
    o.transform().setPosition(at + Vec3{0, radius, 0});
    o.transform().setRotation(Quat::lookRotation(heading));
    auto& c = o.addComponent<CylinderCollider>();
    c.setDirection(0);
    c.setRadius(radius);
    c.setHeight(1.5f);
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    rb.setMaxAngularVelocity(200.f);
    o.addComponent<RailGuide>().wheelRadius = radius;
    return o;
}

} // namespace ns::test
