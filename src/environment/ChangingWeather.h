// The weather of a level scene, rolled once on its first frame and kept for the level: rain (rolls 1-2),
// evening (3-6) or clear day (7-9), each with its skybox, sun, fog colour (and for the evening, fog
// density); rain also shows the rain objects and gives the train its rain running sound. A level that asks
// for snow (snowLevel, set from the level file) gets the snow look instead of whatever was rolled.
// Whether fog is drawn at all is the level controller's call, not this one's. Beyond the sun and fog, each look
// sets how the world's surfaces read: wet under rain, snow-covered, or at dusk a low sun and lit lamps.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace ns {

class ChangingWeather : public Component {
    NS_COMPONENT(ChangingWeather)
    NS_REFS(ChangingWeather, NS_REF(rain), NS_REF(snow), NS_REF(dirlight))
public:
    enum class Look { None, Rain, Evening, ClearDay, Snow };
    // The evening sun's height above the horizon (degrees), and the snow look's haze per metre.
    static constexpr float kEveningSunElevation = 13.f;
    static constexpr float kSnowHaze = 0.0022f;

    // Skybox material names.
    std::string RainSkybox;
    std::string SnowSkybox;
    std::string SnowSkyboxRain; // kept with the set, read by nothing
    std::string EveningSkybox;
    std::string NrmlSkyBox;
    std::vector<Ref<GameObject>> rain;
    std::vector<Ref<GameObject>> snow;
    bool isRain = false;
    bool isSnow = false;
    // The sun, found by name on the first frame ("Directional light", else "Directional Light").
    Ref<GameObject> dirlight;
    // The level asks for snow (level data).
    bool snowLevel = false;
    // The level names its look (level data): None rolls it; Snow is the same as snowLevel.
    Look fixedLook = Look::None;

    // The current level rolled the clear-day look; kept across scene loads until the next roll.
    static bool brightnessHigh;

    ChangingWeather() = default;
    ChangingWeather(const ChangingWeather&) = default;

    void start() override;

    // Rolls and applies the look unless this component already has; components that read the look on
    // their first frame call it so they see this level's roll whatever order the frame runs them in.
    void rollOnce();
    // The look applied (None before the roll) and the roll drawn (0 before it).
    Look look() const { return look_; }
    int roll() const { return roll_; }

private:
    void setActive(const std::vector<Ref<GameObject>>& objects, bool on);
    void applySun(float intensity, float r, float g, float b);

    Look look_ = Look::None;
    int roll_ = 0;
};

} // namespace ns
