/*
 * Turns a place and an offset into points, facing objects and trigger boxes. Everything goes
 * through at(), which rebuilds the route from the place's junction choices, so an offset that runs
 * past a fork follows those choices.
 */
#include "scenes/level/LevelLayout.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace ns {

namespace {

Quat facing(const Vec3& forward) {
    return Quat::lookRotation(forward, Vec3::up());
}

} // namespace

TrackGeometry::Sample LevelLayout::at(const LevelData::Place& p, float offset) const {
    const auto route = level_.geometry->route(p.choices);
    // Offsets beyond either end collapse onto that end, so two different offsets can give the same
    // point.
    const float d = std::clamp(p.distance + offset, 0.f, level_.geometry->length(route));
    return level_.geometry->at(route, d);
}

Vec3 LevelLayout::beside(const LevelData::Place& p, float offset, float side, float up) const {
    auto s = at(p, offset);
    return s.point + s.pose.right() * side + Vec3::up() * up;
}

GameObject& LevelLayout::object(const std::string& name, GameObject* parent, const LevelData::Place& p, float offset,
                                float side, float up) {
    GameObject& o = engine_.createObject(name, parent);
    auto s = at(p, offset);
    o.transform().setPosition(s.point + s.pose.right() * side + Vec3::up() * up);
    o.transform().setRotation(facing(s.pose.forward()));
    return o;
}

GameObject& LevelLayout::stretch(const std::string& name, GameObject* parent, const LevelData::Place& p, float from,
                                 float to) {
    const auto a = at(p, from);
    const auto b = at(p, to);
    Vec3 chord = b.point - a.point;
    // Flattened so that the box stands upright on a gradient; when both ends coincide, the line's
    // own direction replaces the missing chord.
    chord.y = 0.f;
    float length = chord.magnitude();
    Vec3 dir = length > 0.01f ? chord / length : a.pose.forward();
    Vec3 right = Vec3::cross(Vec3::up(), dir);
    float bulge = 0.f, low = std::min(a.point.y, b.point.y), high = std::max(a.point.y, b.point.y);
    // Fifteen inner samples find how far the line bows from the chord and its lowest and highest
    // rails.
    for (int k = 1; k < 16; ++k) {
        auto s = at(p, from + (to - from) * float(k) / 16.f);
        bulge = std::max(bulge, std::fabs(Vec3::dot(s.point - a.point, right)));
        low = std::min(low, s.point.y);
        high = std::max(high, s.point.y);
    }
    GameObject& o = engine_.createObject(name, parent);
    Vec3 mid = (a.point + b.point) * 0.5f;
    o.transform().setPosition({mid.x, low, mid.z});
    o.transform().setRotation(facing(dir));
    auto& box = o.addComponent<BoxCollider>();
    box.setIsTrigger(true);
    const float height = high - low + kTriggerHeight;
    box.setSize({2.f * (kTriggerHalfWidth + bulge), height, std::max(length, 1.f)});
    // The object sits at the lowest rail, so the box reaches from 1 m below it to 7 m above the
    // highest: on flat line the height is 8, the centre 3 and the span -1 to 7.
    box.setCenter({0.f, height * 0.5f - 1.f, 0.f});
    return o;
}

} // namespace ns
