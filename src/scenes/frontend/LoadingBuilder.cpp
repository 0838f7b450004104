/*
 * Lays out the loading screen: sound manager and camera, a canvas with title, wheel, bar and tip
 * line, then a separate object carrying the Loading component. That component gets the bar, the
 * tip text and its messages by assignment here, so the widgets have to exist before it is wired.
 * The builder only sets the starting state.
 */
#include "scenes/frontend/LoadingBuilder.h"

#include "environment/RotateUI.h"
#include "frontend/Loading.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/frontend/FrontEndPrefabs.h"
#include "scenes/frontend/ScreenKit.h"
#include "scenes/sound/SceneSound.h"

namespace ns {

void LoadingBuilder::build(Engine& engine) {
    SceneSound::placeManager(engine);
    FrontEndPrefabs::backdropCamera(engine, 0.04f, 0.07f, 0.13f);
    ScreenKit ui(engine);
    GameObject& canvas = ui.canvas("LoadingCanvas");
    ui.label("Title", canvas, ScreenKit::kCentre, {0.f, 150.f}, {900.f, 100.f}, "Loading", 72).font =
        ScreenKit::kBoldFont;

    // A wheel that turns while the bar fills (a fixed step each frame).
    GameObject& wheel = ui.rect("Wheel", canvas, ScreenKit::kCentre, {0.f, 40.f}, {80.f, 80.f});
    ui.image(wheel, "dial_face", false);
    wheel.addComponent<RotateUI>().speed = -4.f;

    GameObject& track = ui.rect("BarBackground", canvas, ScreenKit::kCentre, {0.f, -50.f}, {760.f, 44.f});
    ui.image(track, "slider_track", false).type = ImageType::Sliced;
    GameObject& bar = ui.stretch("Bar", track, 6.f);
    Image& fill = ui.image(bar, "", false, ScreenKit::kGold);
    // Filled shows a share of the image while its rect keeps its size, so one number moves the
    // bar. Starting at 0 keeps a full gold bar from showing at the outset.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.setFillAmount(0.f);

    Text& tip = ui.label("InfoText", canvas, ScreenKit::kCentre, {0.f, -140.f}, {1000.f, 60.f}, "", 30);

    GameObject& screen = engine.createObject("LoadingScreen");
    auto& loading = screen.addComponent<Loading>();
    // Loading gets the bar and the tip line as objects, not as Image and Text components.
    loading.Bar = &bar;
    loading.infotext = &tip.gameObject();
    for (int i = 0; i < 3; ++i)
        loading.infoMsgs.push_back(Loading::tip(i));

    FrontEndPrefabs::fader(engine);
    FrontEndPrefabs::readout(engine);
}

} // namespace ns
