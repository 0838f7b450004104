#include "environment/ChangingWeather.h"

#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/render/RenderSettings.h"
#include "train/TrainSound.h"

namespace ns {

bool ChangingWeather::brightnessHigh = false;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("ChangingWeather", [] { ChangingWeather::brightnessHigh = false; });

void ChangingWeather::start() {
    rollOnce();
}

void ChangingWeather::setActive(const std::vector<Ref<GameObject>>& objects, bool on) {
    for (GameObject* o : objects)
        if (o) o->setActive(on);
}

void ChangingWeather::applySun(float intensity, float r, float g, float b) {
    RenderSettings& rs = RenderSettings::of(engine());
    if (!dirlight.get()) return; // no sun in this scene: the sky and fog still change
    rs.sun = dirlight->id();
    rs.sunIntensity = intensity;
    rs.sunColor = Color(r, g, b, 1.f);
}

void ChangingWeather::rollOnce() {
    if (look_ != Look::None) return;
    RenderSettings& rs = RenderSettings::of(engine());

    brightnessHigh = false;
    isRain = false;
    isSnow = false;
    setActive(rain, false);
    setActive(snow, false);

    GameObject* sun = engine().find("Directional light");
    if (!sun) sun = engine().find("Directional Light");
    dirlight = sun;
    if (!sun)
        engine().log().error("ChangingWeather: scene \"" + engine().scenes().activeSceneName() +
                             "\" has no \"Directional light\" or \"Directional Light\"; the sun is left as it is");

    roll_ = engine().random().range(1, 10);
    isSnow = snowLevel || fixedLook == Look::Snow;
    // A named look stands in for the roll (the roll is still drawn, so the random numbers after it stay the same).
    int roll = roll_;
    if (fixedLook == Look::Rain) roll = 1;
    if (fixedLook == Look::Evening) roll = 3;
    if (fixedLook == Look::ClearDay) roll = 7;

    if (isSnow) {
        look_ = Look::Snow;
        setActive(snow, true);
        rs.skybox = SnowSkybox;
        applySun(0.45f, 0.611f, 0.611f, 0.611f);
        rs.fogColor = Color(0.611f, 0.611f, 0.611f, 1.f);
        rs.fogDensity = 0.0004f;
        // Snow lies on whatever faces the sky, and a light haze keeps the white land apart from the sky.
        rs.snowCover = 1.f;
        rs.hazeColor = Color(0.74f, 0.77f, 0.83f, 1.f);
        rs.hazeDensity = kSnowHaze;
    } else if (roll <= 2) {
        look_ = Look::Rain;
        setActive(rain, true);
        rs.skybox = RainSkybox;
        applySun(0.3f, 0.611f, 0.611f, 0.611f);
        rs.fogColor = Color(0.447f, 0.445f, 0.423f, 1.f);
        rs.wetness = 1.f;
        if (TrainSound::instance) TrainSound::instance->changeTrainSound();
    } else if (roll <= 6) {
        look_ = Look::Evening;
        rs.skybox = EveningSkybox;
        applySun(0.5f, 1.0f, 0.8f, 0.5f);
        rs.fogColor = Color(0.6908f, 0.521f, 0.2f, 1.f);
        rs.fogDensity = 0.0002f;
        // Dusk: the sun low in the sky (long shadows) and the lamps and windows lit.
        rs.lampsLit = true;
        if (sun) {
            const Vec3 e = sun->transform().eulerAngles();
            sun->transform().setEulerAngles({kEveningSunElevation, e.y, e.z});
        }
    } else {
        look_ = Look::ClearDay;
        brightnessHigh = true;
        rs.skybox = NrmlSkyBox;
        applySun(1.0f, 0.972f, 0.964f, 0.862f);
        rs.fogColor = Color(0.717f, 0.725f, 0.729f, 1.f);
    }
}

} // namespace ns
