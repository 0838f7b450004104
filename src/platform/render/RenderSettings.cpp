/*
 * Puts a scene's render settings back to the declared defaults and finds the engine's installed
 * instance.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace ns {

RenderSettings& RenderSettings::of(Engine& engine) {
    return engine.installed<RenderSettings>("RenderSettings");
}

void RenderSettings::reset() {
    // A freshly built object supplies the header's initial values, so the defaults stay written in
    // one place.
    const RenderSettings defaults;
    *this = defaults;
}

// Copies the settings only; the System base (which engine it belongs to) stays.
RenderSettings& RenderSettings::operator=(const RenderSettings& o) {
    // A setting left out of this list would survive reset() and carry into the next scene.
    fog = o.fog;
    fogColor = o.fogColor;
    fogDensity = o.fogDensity;
    skybox = o.skybox;
    sun = o.sun;
    sunIntensity = o.sunIntensity;
    sunColor = o.sunColor;
    ambientLight = o.ambientLight;
    snowCover = o.snowCover;
    wetness = o.wetness;
    lampsLit = o.lampsLit;
    hazeColor = o.hazeColor;
    hazeDensity = o.hazeDensity;
    ground = o.ground;
    return *this;
}

} // namespace ns
