// What an animator state does to its object while it plays: key tracks of local position, local Euler
// angles and local scale, each on the object itself or on a descendant named by path ("Leaf" or "Frame/Leaf"),
// sampled with linear interpolation between keys and held before the first and after the last key. Euler
// angles are interpolated as numbers, so a key pair 0 -> 360 turns a whole revolution. Events send a named
// operation to the animated object when the play head passes their time.
#pragma once

#include "platform/core/MessageTable.h"
#include "platform/core/Vec3.h"

#include <string>
#include <vector>

namespace ns {

class AnimationClip {
public:
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };

    struct Key {
        float time = 0.f; // seconds from the start of the state
        Vec3 value;
    };

    struct Track {
        std::string path; // empty: the animated object itself
        Property property = Property::LocalPosition;
        std::vector<Key> keys; // ascending times
    };

    struct Event {
        float time = 0.f;
        std::string operation;
        MessageArg arg;
    };

    // Adds a track; keys must be non-empty, finite and in ascending time order, else std::invalid_argument
    // naming the track and the key.
    AnimationClip& track(Property property, std::vector<Key> keys, std::string path = {});
    AnimationClip& position(std::vector<Key> keys, std::string path = {}) {
        return track(Property::LocalPosition, std::move(keys), std::move(path));
    }
    AnimationClip& eulerAngles(std::vector<Key> keys, std::string path = {}) {
        return track(Property::LocalEulerAngles, std::move(keys), std::move(path));
    }
    AnimationClip& scale(std::vector<Key> keys, std::string path = {}) {
        return track(Property::LocalScale, std::move(keys), std::move(path));
    }
    // An event at `time` seconds (finite, not negative, else std::invalid_argument).
    AnimationClip& event(float time, std::string operation, MessageArg arg = {});

    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Event>& events() const { return events_; }
    bool empty() const { return tracks_.empty() && events_.empty(); }

    // The value of a track at `time` seconds: linear between keys, held outside them.
    static Vec3 sample(const Track& track, float time);

private:
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

} // namespace ns
