/*
 * Puts together the screen fader, the frame-rate readout and a plain backdrop camera. Each call
 * creates new objects and returns the root without looking for an earlier copy.
 */
#include "scenes/frontend/FrontEndPrefabs.h"

#include "environment/FPSHUD.h"
#include "frontend/GameSettings.h"
#include "frontend/KeepAcrossScenes.h"
#include "frontend/SceneFader.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayText.h"
#include "scenes/frontend/ScreenKit.h"

namespace ns {

GameObject& FrontEndPrefabs::fader(Engine& engine) {
    ScreenKit ui(engine);
    GameObject& root = ui.canvas("SceneFader", kFaderOrder);
    GameObject& black = ui.stretch("Fader", root);
    // Clear until a fade starts, and never in the way of a finger: the screens below stay pressable.
    ui.image(black, "", false, Color{0.f, 0.f, 0.f, 0.f});
    auto& fader = root.addComponent<SceneFader>();
    // The component sits on the canvas root and is given the full-screen black child to work on,
    // so the two stay separate objects.
    fader.Fader = &black;
    return root;
}

GameObject& FrontEndPrefabs::readout(Engine& engine) {
    GameObject& o = engine.createObject(GameSettings::kReadoutName);
    o.transform().setPosition({1.f, 1.f, 0.f});
    auto& text = o.addComponent<OverlayText>();
    text.anchor = TextAnchor::UpperRight;
    text.fontSize = 14;
    text.pixelOffset = {-6.f, -18.f};
    // The setting switches only the text component; the object and its FPSHUD stay active, so the
    // readout can be shown later without being built again.
    text.setEnabled(GameSettings::showFps(engine));
    o.addComponent<FPSHUD>();
    o.addComponent<KeepAcrossScenes>();
    return o;
}

GameObject& FrontEndPrefabs::backdropCamera(Engine& engine, float r, float g, float b) {
    GameObject& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    auto& c = cam.addComponent<Camera>();
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = Color{r, g, b, 1.f};
    return cam;
}

} // namespace ns
