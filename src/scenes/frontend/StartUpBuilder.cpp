#include "scenes/frontend/StartUpBuilder.h"

#include "ads/AdManager.h"
#include "ads/PromoApp.h"
#include "ads/XMLMenu.h"
#include "environment/BGSoundManager.h"
#include "environment/ScaleFonts.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/Text.h"
#include "scenes/frontend/FrontEndPrefabs.h"
#include "scenes/frontend/RewardPanels.h"
#include "scenes/frontend/ScreenKit.h"
#include "scenes/sound/SceneSound.h"

namespace ns {

void StartUpBuilder::build(Engine& engine) {
    // The run's first manager: the menu's music starts here and carries on into the menu.
    SceneSound::placeManager(engine, BGSoundManager::kMenuMusic);
    FrontEndPrefabs::backdropCamera(engine, 0.03f, 0.05f, 0.1f);
    ScreenKit ui(engine);
    GameObject& canvas = ui.canvas("StartUpCanvas");
    // The name in an overlay text that keeps a tenth of the screen's width whatever the screen.
    GameObject& name = engine.createObject("Name");
    name.transform().setPosition({0.5f, 0.5f, 0.f});
    auto& nameText = name.addComponent<OverlayText>();
    nameText.text = "NEXT STOP";
    nameText.anchor = TextAnchor::MiddleCenter;
    nameText.font = ScreenKit::kBoldFont;
    nameText.color = ScreenKit::kGold;
    auto& fit = name.addComponent<ScaleFonts>();
    fit.ratio = 11.f;
    fit.offset = {0.f, 0.04f};
    ui.label("Line", canvas, ScreenKit::kCentre, {0.f, -70.f}, {900.f, 60.f}, "a railway driving game", 32,
             TextAnchor::MiddleCenter, Color{0.75f, 0.82f, 0.95f, 1.f});

    GameObject& menu = engine.createObject("XMLMenu");
    auto& xml = menu.addComponent<XMLMenu>();
    // The more-games panel, hidden until a listing fills it; its close button goes on to the menu.
    GameObject& panel = ui.rect("MenuAdd", canvas, ScreenKit::kCentre, {0.f, 0.f}, {800.f, 520.f});
    ui.panel(panel);
    GameObject& content = ui.stretch("Apps", panel, 30.f);
    Button& close = ui.button("CloseMenuAdButton", panel, ScreenKit::kTopRight, {-16.f, -16.f}, {200.f, 56.f}, "Close",
                              Key::Backspace, menu.id(), "closemenuad");
    close.gameObject().setActive(false);
    panel.setActive(false);
    xml._menuadd = &panel;
    xml._parent = &content;
    xml._closemenuadbutton = &close.gameObject();
    // One promotion button, copied for each entry of the listing.
    GameObject& promo = ui.rect("PromoButton", content, ScreenKit::kCentre, {0.f, 0.f}, {220.f, 160.f});
    auto& picture = ui.image(promo, "", true);
    promo.addComponent<Button>();
    SceneSound::addClick(promo);
    promo.addComponent<PromoApp>()._image = &picture;
    promo.setActive(false);
    xml._promoButton = &promo;

    // The run's ad manager and free-gift clock start here, with the first scene, and stay for the run.
    engine.createObject("AdManager").addComponent<AdManager>();
    RewardPanels::buildFreeGiftClock(engine);

    FrontEndPrefabs::fader(engine);
    FrontEndPrefabs::readout(engine);
}

} // namespace ns
