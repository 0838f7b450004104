/*
 * Shows why the level failed and offers the ways out. start() sets the music and the time scale
 * and picks both texts by the fail type in TrainController's record. Retry() reads the same record
 * again to name the level, so the record must still be the failed level's when the button is
 * pressed.
 */
#include "frontend/LevelFail.h"
#include "ads/AdPlacements.h"

#include "environment/BGSoundManager.h"
#include "frontend/Loading.h"
#include "frontend/StoreLinks.h"
#include "level/TrainController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/system/SystemServices.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace ns {

void LevelFail::setText(GameObject* o, const std::string& text) {
    if (o)
        if (auto* t = o->getComponent<Text>()) t->text = text;
}

void LevelFail::ShowAd() {
    AdPlacements::showMediumBanner(engine());
    AdPlacements::showInterstitial(engine());
}

void LevelFail::start() {
    BGSoundManager::changeMusicIfPresent(BGSoundManager::kLevelFailedMusic, false);
    invoke(Name("ShowAd"), 0.1f);
    for (GameObject* b : AllButtons)
        if (b) {
            const Vec3 own = b->transform().localScale();
            tween::scaleTo(*b, own, Axes::X).from({0.4f, 0.f, 0.f}).time(1.f).ease(Ease::OutElastic);
        }
    // The time scale belongs to the engine, not to the scene, so one left slowed or stopped by the
    // level would otherwise hold here too.
    engine().time().setTimeScale(1.f);
    const int type = static_cast<int>(TrainController::levelResult().failTyepe);
    // Tested against both lists, since they are filled separately and may differ in length.
    if (type >= 0 && type < static_cast<int>(AllMsgs.size()) && type < static_cast<int>(msgs2.size())) {
        setText(msg, AllMsgs[static_cast<std::size_t>(type)]);
        setText(msg2, msgs2[static_cast<std::size_t>(type)]);
    } else {
        engine().log().error("LevelFail: no message for fail type " + std::to_string(type));
        setText(msg, "Level Failed");
        setText(msg2, "");
    }
    if (BGSoundManager* m = BGSoundManager::instance)
        if (AudioSource* music = m->musicChannel()) {
            music->stop();
            music->play();
        }
    BGSoundManager::stopEffectsIfPresent();
}

void LevelFail::Retry() {
    PrefStore& prefs = PrefsSystem::of(engine());
    if (!prefs.hasKey("IsgameStarted")) {
        // The same key makes LevelComplete pay by its table from now on instead of giving the
        // tutorial's reward.
        prefs.setString("IsgameStarted", "true");
        engine().scenes().loadScene("Menu");
        return;
    }
    const std::string level = "Level" + std::to_string(TrainController::levelResult().CurLevel);
    // An empty scene name means no level was recorded, and a negative index that the build has no
    // such scene. For CurLevel 4 the name sought is "Level4".
    if (TrainController::levelResult().scene.empty() || engine().scenes().indexOf(level) < 0) {
        engine().log().error("LevelFail: no level \"" + level + "\" to play again; back to the menu");
        engine().scenes().loadScene("Menu");
        return;
    }
    // Set before the loading scene is requested, since this is how that scene is told where to go.
    Loading::LevelToGO = level;
    engine().scenes().loadScene("Loading");
}

void LevelFail::GoHome() {
    engine().scenes().loadScene("Menu");
}

void LevelFail::mGames() {
    SystemServices::of(engine()).openUrl(engine(), StoreLinks::kPublisherSearch);
}

} // namespace ns
