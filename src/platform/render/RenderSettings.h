// The look of the loaded scene that is not on any one object: fog, skybox, the sun's light and the ambient
// light. Each scene sets its own when it is built; leaving a scene puts the defaults back, so one level's
// weather never leaks into the next scene. Data only: the renderer reads it every frame.
#pragma once

#include "platform/core/ObjectId.h"
#include "platform/core/System.h"
#include "platform/render/Color.h"

#include <string>

namespace ns {

class Engine;

class RenderSettings : public System {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    // Exponential-squared fog density per metre.
    float fogDensity = 0.01f;
    // The skybox material's name; empty: the plain background colour.
    std::string skybox;
    // The scene's sun (a directional light): its object (it gives the direction), intensity and colour.
    ObjectId sun;
    float sunIntensity = 1.f;
    Color sunColor = Color::white();
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.f};
    // The weather on the surfaces, 0 to 1: snow lying on what faces the sky (ground, roofs, tree tops);
    // rain darkening and wetting the same.
    float snowCover = 0.f;
    float wetness = 0.f;
    // Windows and lamps glow (Material::glow): dusk.
    bool lampsLit = false;
    // A haze of this colour thickening with distance (exponential, per metre), beside the fog above: it
    // parts a white land from a pale sky. 0: none.
    Color hazeColor{0.8f, 0.82f, 0.86f, 1.f};
    float hazeDensity = 0.f;

    // A flat ground the scene lays under everything else, with nothing to see below it: level at `height`,
    // from (minX, minZ) to (maxX, maxZ). Where it reaches past a camera's far plane every way, the renderer
    // draws the sky only where the ground leaves room for it, instead of testing it against every pixel.
    struct Ground {
        bool present = false;
        float height = 0.f;
        float minX = 0.f, maxX = 0.f, minZ = 0.f, maxZ = 0.f;
    };
    Ground ground;

    // Back to the defaults above.
    void reset();

    // This engine's RenderSettings; a std::logic_error naming it when the game set-up did not install one.
    static RenderSettings& of(Engine& engine);

    void onSceneUnloaded() override { reset(); }

private:
    RenderSettings& operator=(const RenderSettings& other);
};

} // namespace ns
