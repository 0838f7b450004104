/*
 * Drives the menu's timed entrance and its panel switching. start() puts the buttons into their
 * starting poses and schedules ShowTitle, DelayedMove and moveFlare by message name, so renaming
 * one means changing both the invoke call and the message list. The panel methods trade their
 * panel against the title camera and the button group through showMenuGroup. The two ways out,
 * Play and modeSelect, share the leaving_ flag.
 */
#include "frontend/Menu.h"
#include "ads/AdPlacements.h"

#include "frontend/Loading.h"
#include "frontend/SceneFader.h"
#include "frontend/StoreLinks.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/DisplaySettings.h"
#include "platform/system/SystemServices.h"
#include "platform/tween/Tween.h"

namespace ns {

namespace {
constexpr float kShowTitleDelay = 2.f;
constexpr float kDelayedMoveDelay = 2.5f;
constexpr float kFlareDelay = 10.f;
constexpr float kLeaveDelay = 1.f;
} // namespace

void Menu::setShown(GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void Menu::showMenuGroup(bool shown) {
    setShown(TitleCam, shown);
    setShown(AllButns, shown);
}

void Menu::start() {
    DisplaySettings::of(engine()).neverSleep = true;
    AdPlacements::showBanner(engine());
    invoke("ShowTitle", kShowTitleDelay);
    for (GameObject* b : MenuButtons)
        if (b) {
            // Lowers the button by kButtonDrop so that DelayedMove can add the same amount back: a
            // button placed at y 3 waits at -5 and rises to 3 again.
            Vec3 p = b->transform().position();
            p.y -= kButtonDrop;
            b->transform().setPosition(p);
        }
    for (GameObject* b : miniButtons)
        if (b) {
            b->transform().setLocalScale(Vec3::zero());
            // The zero scale keeps the button invisible through the 3 s delay; it reaches full
            // size 4 s after start().
            tween::scaleTo(*b, Vec3::one()).time(1.f).delay(3.f).ease(Ease::OutExpo);
        }
    invoke("DelayedMove", kDelayedMoveDelay);
    if (SceneFader::instance) SceneFader::instance->FadeIn(true);
    invoke("moveFlare", kFlareDelay);
}

void Menu::ShowTitle() {
    tweenDone = true;
    setShown(TitleSetup, true);
    if (GameObject* t = Title.get()) {
        // The title's own scale is read before the tween begins at 2.5, because it is the size the
        // title has to settle at.
        const Vec3 own = t->transform().localScale();
        tween::scaleTo(*t, own).from({2.5f, 2.5f, 2.5f}).time(1.f).ease(Ease::OutExpo);
    }
}

void Menu::DelayedMove() {
    float delay = 0.f;
    for (GameObject* b : MenuButtons) {
        if (b) {
            // Works from the button's present y, so it relies on the drop in start() and on
            // running once; a second run would lift the buttons by another 8.
            const float y = b->transform().position().y + kButtonDrop;
            // Only y is tweened, so the zeros given for x and z do not move the button.
            tween::moveTo(*b, {0.f, y, 0.f}, Axes::Y).time(0.4f).delay(delay).ease(Ease::OutQuad);
        }
        // An empty slot still takes its 0.2 s. The third button starts 2.5 + 0.4 = 2.9 s after
        // start().
        delay += 0.2f;
    }
}

void Menu::moveFlare() {
    GameObject* flare = FlareObj.get();
    GameObject* to = FlarePos.get();
    if (flare && to) tween::moveTo(*flare, to->transform().position()).time(40.f).ease(Ease::OutExpo);
}

void Menu::Play() {
    // One press leaves the menu; another during the fade would queue a second load.
    if (leaving_) return;
    leaving_ = true;
    if (SceneFader::instance) SceneFader::instance->FadeIn(false);
    invoke("GotoNext", kLeaveDelay);
}

void Menu::GotoNext() {
    // A new player is taken to the tutorial first: a real level played under the tutorial's rules would
    // neither keep its stars nor pay its reward.
    if (!PrefsSystem::of(engine()).hasKey("IsgameStarted")) {
        Loading::LevelToGO = "Level0";
        engine().scenes().loadScene("Loading");
        return;
    }
    engine().scenes().loadScene("TrainSelection");
}

void Menu::modeSelect(bool show) {
    if (show) {
        if (!PrefsSystem::of(engine()).hasKey("IsgameStarted")) {
            // Play sets the same flag, so a pending GotoNext and this immediate load cannot both
            // go off for a new player.
            if (leaving_) return;
            leaving_ = true;
            Loading::LevelToGO = "Level0";
            engine().scenes().loadScene("Loading");
            return;
        }
        setShown(ModeSelectionPanel, true);
        showMenuGroup(false);
        AdPlacements::showInterstitial(engine());
    } else {
        setShown(ModeSelectionPanel, false);
        showMenuGroup(true);
    }
}

void Menu::ShowSettings(bool show) {
    setShown(SettingsPanel, show);
    showMenuGroup(!show);
}

void Menu::ShowExit(bool Show) {
    if (!Show) {
        closeExit();
        return;
    }
    if (GameObject* e = ExitPage.get()) {
        e->setActive(true);
        // closeExit hides the page by scaling it to zero and leaves it active, so setActive alone
        // would not bring it back.
        e->transform().setLocalScale(Vec3::one());
    }
    showMenuGroup(false);
}

void Menu::closeExit() {
    showMenuGroup(true);
    if (GameObject* e = ExitPage.get()) e->transform().setLocalScale(Vec3::zero());
}

void Menu::Quit() {
    engine().log().info("Menu: quit");
    SystemServices::of(engine()).quit();
}

void Menu::HideMenu() {
    showMenuGroup(false);
}

void Menu::ShowMenu() {
    showMenuGroup(true);
}

void Menu::mGames() {
    SystemServices::of(engine()).openUrl(engine(), StoreLinks::kPublisherSearch);
}

} // namespace ns
