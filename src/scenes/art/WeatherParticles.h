// Rain or snow round the camera that draws the scene: a block of streaks or flakes that rides with the camera
// and falls through itself, two copies stacked so the fall wraps without a seam. It sits under the weather's
// rain or snow object, so it shows only with that look. Art only: it moves its own children, nothing else.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class Engine;
class GameObject;

class WeatherParticles : public Component {
    NS_COMPONENT(WeatherParticles)
public:
    float fallSpeed = 8.f; // metres per second
    float height = 24.f;   // of one block

    WeatherParticles() = default;
    WeatherParticles(const WeatherParticles&) = default;

    void lateUpdate() override;

    // Builds the blocks under `parent`: rain (streaks) or snow (flakes).
    static WeatherParticles& add(Engine& engine, GameObject& parent, bool snow);
    float fallen() const { return fallen_; }

private:
    float fallen_ = 0.f;
};

} // namespace ns
