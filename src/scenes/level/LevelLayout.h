// Where things stand along a level's line, as scene objects: points on and beside the line at a place plus an
// offset, objects facing along it, and trigger boxes across it. The level builder and the builders of the
// level file's other sections share it.
#pragma once

#include "scenes/level/LevelData.h"

#include <string>

namespace ns {

class Engine;
class GameObject;
struct Vec3;

class LevelLayout {
public:
    // Trigger volumes across the line: half width beside the centre line, height above the rails.
    static constexpr float kTriggerHalfWidth = 6.f;
    static constexpr float kTriggerHeight = 8.f;

    LevelLayout(Engine& engine, const LevelData& level) : engine_(engine), level_(level) {}

    // The line `offset` metres on from the place (back, if negative), clamped to the line.
    TrackGeometry::Sample at(const LevelData::Place& p, float offset) const;

    // A point beside the line: `side` metres to the right (negative: left), `up` above the rails.
    Vec3 beside(const LevelData::Place& p, float offset, float side, float up) const;

    // An object there, facing along the line.
    GameObject& object(const std::string& name, GameObject* parent, const LevelData::Place& p, float offset,
                       float side = 0.f, float up = 0.f);

    // A trigger box across the line covering [from, to] metres around the place: one box along the chord,
    // wide enough to hold the centre line of a curve between its ends.
    GameObject& stretch(const std::string& name, GameObject* parent, const LevelData::Place& p, float from, float to);

    // A trigger box `length` metres long centred `offset` metres on from the place.
    GameObject& across(const std::string& name, GameObject* parent, const LevelData::Place& p, float offset,
                       float length) {
        return stretch(name, parent, p, offset - length * 0.5f, offset + length * 0.5f);
    }

private:
    Engine& engine_;
    const LevelData& level_;
};

} // namespace ns
