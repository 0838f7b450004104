/*
 * Builds a clip from checked tracks and events and samples a track at a given time. All checks are
 * made when a track is added, so sample() can rely on at least one key and strictly rising times
 * without testing again.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

namespace {

const char* propertyName(AnimationClip::Property p) {
    switch (p) {
    case AnimationClip::Property::LocalPosition:
        return "localPosition";
    case AnimationClip::Property::LocalEulerAngles:
        return "localEulerAngles";
    case AnimationClip::Property::LocalScale:
        return "localScale";
    }
    return "?";
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

AnimationClip& AnimationClip::track(Property property, std::vector<Key> keys, std::string path) {
    std::string where =
        std::string("animation track ") + propertyName(property) + (path.empty() ? "" : " of '" + path + "'");
    if (keys.empty()) throw std::invalid_argument(where + ": no keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || keys[i].time < 0.f || !finite(keys[i].value))
            throw std::invalid_argument(where + ": key " + std::to_string(i) + " is not finite or has a negative time");
        // Equal times are refused too, because sample() divides by the gap between neighbouring
        // keys.
        if (i > 0 && keys[i].time <= keys[i - 1].time)
            throw std::invalid_argument(where + ": key " + std::to_string(i) + " is not later than key " +
                                        std::to_string(i - 1));
    }
    tracks_.push_back(Track{std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::string operation, MessageArg arg) {
    if (!std::isfinite(time) || time < 0.f)
        throw std::invalid_argument("animation event '" + operation + "': time " + std::to_string(time) +
                                    " is not finite or negative");
    if (operation.empty()) throw std::invalid_argument("animation event at " + std::to_string(time) + ": no operation");
    // Events stay in the order they were added; they are not sorted by time.
    events_.push_back(Event{time, std::move(operation), arg});
    return *this;
}

Vec3 AnimationClip::sample(const Track& track, float time) {
    const auto& keys = track.keys;
    // These two exits cover a track with a single key and keep the search below within the list,
    // since the last key is then later than time.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    std::size_t hi = 1;
    while (keys[hi].time < time)
        ++hi;
    const Key& a = keys[hi - 1];
    const Key& b = keys[hi];
    // With keys at 1 s and 3 s, a time of 1.5 s gives u = 0.25, so values 0 and 360 yield 90.
    float u = (time - a.time) / (b.time - a.time);
    return Vec3::lerp(a.value, b.value, u);
}

} // namespace ns
