/*
 * Settles the finished level once as the screen starts, then leads the player on. payOut() takes
 * the result from TrainController's record, marks it as paid, adds the coins, keeps the best stars
 * and opens the next level; start() then hands the star count to StarRoutine(). The buttons come
 * after that: NextLevel() loads the train selection or, a single time, opens the rating panel,
 * which Rate() and CloseRate() close. The LevelsUnlocked field links the two halves, as payOut()
 * sets it and NextLevel() tests it.
 */
#include "frontend/LevelComplete.h"
#include "ads/AdPlacements.h"

#include "environment/BGSoundManager.h"
#include "frontend/StoreLinks.h"
#include "level/ProgressKeys.h"
#include "level/TrainController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/system/SystemServices.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <climits>
#include <string>

namespace ns {

namespace {

void restartMusic() {
    if (BGSoundManager* m = BGSoundManager::instance) {
        if (AudioSource* music = m->musicChannel()) {
            music->stop();
            music->play();
        }
    }
    BGSoundManager::stopEffectsIfPresent();
}

} // namespace

// For 500 coins, 2 stars give 375 and 1 star gives 250. For 100 coins without stars the product is
// about 33.33 and the cast drops the fraction, giving 33.
int LevelComplete::scaledReward(int money, int stars) {
    static constexpr float kFactors[] = {0.33333334f, 0.5f, 0.75f, 1.f};
    const float product = static_cast<float>(money) * kFactors[std::clamp(stars, 0, 3)];
    return static_cast<int>(product);
}

void LevelComplete::setText(GameObject* o, const std::string& text) {
    if (o)
        if (auto* t = o->getComponent<Text>()) t->text = text;
}

void LevelComplete::setShown(GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void LevelComplete::addMoney(int coins) {
    const int have = ProgressKeys(engine()).totalMoney();
    // Added in 64 bits and capped, so a full purse stays at INT_MAX instead of wrapping to a
    // negative sum: 2147483000 plus 1000 is stored as 2147483647.
    const long long sum = static_cast<long long>(have) + coins;
    PrefsSystem::of(engine()).setInt("TotalMoney", static_cast<std::int32_t>(std::min<long long>(sum, INT_MAX)));
}

void LevelComplete::start() {
    BGSoundManager::changeMusicIfPresent(BGSoundManager::kLevelCompleteMusic, false);
    restartMusic();
    // Must run before StarRoutine() is started, because it sets starsCollected.
    payOut();
    invoke(Name("ShowAd"), 0.1f);
    startCoroutine(StarRoutine(starsCollected));
    for (GameObject* b : AllButtons)
        if (b) {
            // The size the button was laid out with is where the tween ends; only X starts
            // smaller, at 0.4.
            const Vec3 own = b->transform().localScale();
            tween::scaleTo(*b, own, Axes::X).from({0.4f, 0.f, 0.f}).time(1.f).ease(Ease::OutElastic);
        }
}

void LevelComplete::ShowAd() {
    AdPlacements::showMediumBanner(engine());
    AdPlacements::showInterstitial(engine());
}

void LevelComplete::payOut() {
    PrefStore& prefs = PrefsSystem::of(engine());
    ProgressKeys keys(engine());
    // Holds the count from before this screen's unlock and is not raised below. After level 10 is
    // first completed the store says 11 while this field still says 10, which is what NextLevel()
    // compares with kRatePromptAt.
    LevelsUnlocked = keys.levelsUnlocked();
    const LevelResult result = TrainController::levelResult();
    starsCollected = std::clamp(result.LevelStars, 0, 3);
    XP = result.TotalXP;
    curLevel = result.CurLevel;

    if (result.scene.empty() || result.rewarded) {
        // No level was played since the last payment: show what was earned, pay and unlock nothing.
        engine().log().warning(result.scene.empty() ? "LevelComplete: no level was played; nothing is paid"
                                                    : "LevelComplete: " + result.scene + " was paid for already");
        setText(XPText, ": " + std::to_string(XP));
        setText(RewardText, ": 0");
        return;
    }
    // Marked before anything is paid, so opening the screen again with the same record takes the
    // branch above.
    TrainController::instance.markRewarded();

    // The key's presence is the test, not its value: without it this was the tutorial, which pays
    // a fixed sum instead of a share from the table.
    if (prefs.hasKey("IsgameStarted")) {
        if (curLevel >= 1 && curLevel <= static_cast<int>(Money.size())) {
            reward = scaledReward(Money[static_cast<std::size_t>(curLevel - 1)], starsCollected);
        } else {
            engine().log().error("LevelComplete: level " + std::to_string(curLevel) + " has no coin reward (" +
                                 std::to_string(Money.size()) + " levels in the table); paying 0");
        }
        addMoney(reward);
        StarsArray = keys.starsSaved();
        if (curLevel >= 1 && curLevel <= static_cast<int>(StarsArray.size())) {
            std::int32_t& best = StarsArray[static_cast<std::size_t>(curLevel - 1)];
            // The best result only rises: a replay with 1 star leaves a stored 3 alone.
            if (best < starsCollected) best = starsCollected;
            prefs.setIntList("StarsSaved", StarsArray);
        }
        setText(XPText, ": " + std::to_string(XP));
        setText(RewardText, ": " + std::to_string(reward));
    } else {
        prefs.setString("IsgameStarted", "true");
        reward = kTutorialReward;
        addMoney(reward);
        setText(XPText, ": 80");
        setText(RewardText, ": 100");
    }

    // Only the highest open level unlocks another. With 9 levels open, replaying level 4 changes
    // nothing; completing level 9 stores 10.
    if (curLevel == LevelsUnlocked) {
        engine().log().info("Increase Level: " + std::to_string(curLevel + 1) + " unlocked");
        prefs.setInt("LevelsUnlocked", curLevel + 1);
    }
}

// With three stars they appear at about 0.5, 0.8 and 1.1 seconds. An empty slot in Stars shows
// nothing but still takes its 0.3 seconds.
Routine LevelComplete::StarRoutine(int count) {
    co_await WaitForSeconds{0.5f};
    for (int i = 0; i < count && i < static_cast<int>(Stars.size()); ++i) {
        if (GameObject* star = Stars[static_cast<std::size_t>(i)].get()) {
            star->setActive(true);
            const Vec3 own = star->transform().localScale();
            tween::scaleTo(*star, own, Axes::X).from({1.5f, 0.f, 0.f}).time(0.2f).ease(Ease::OutQuad);
        }
        co_await WaitForSeconds{0.3f};
    }
}

void LevelComplete::NextLevel() {
    PrefStore& prefs = PrefsSystem::of(engine());
    if (LevelsUnlocked != kRatePromptAt || prefs.hasKey("Rate")) {
        engine().scenes().loadScene("TrainSelection");
        return;
    }
    // Set before the panel opens, so the question does not return however the player answers. No
    // scene is loaded on this path; the panel's buttons take over.
    prefs.setInt("Rate", 1);
    setShown(RatePanel, true);
    if (GameObject* b = RateBtn.get()) {
        const Vec3 own = b->transform().localScale();
        tween::scaleTo(*b, own, Axes::X).from({0.2f, 0.f, 0.f}).time(1.f).ease(Ease::OutElastic);
    }
    if (GameObject* c = RateChild.get()) tween::punchRotation(*c, {0.f, 0.f, 3.f}).time(1.1f);
}

void LevelComplete::GoHome() {
    engine().scenes().loadScene("Menu");
}

// Stays on this screen after paying. The next press of NextLevel() finds the "Rate" key and loads
// the train selection.
void LevelComplete::Rate() {
    setShown(RatePanel, false);
    addMoney(kRateReward);
    SystemServices::of(engine()).openUrl(engine(), StoreLinks::kDetails);
}

void LevelComplete::CloseRate() {
    setShown(RatePanel, false);
    engine().scenes().loadScene("TrainSelection");
}

void LevelComplete::CloseFreeGift() {
    addMoney(kFreeGiftReward);
    setShown(FreeGift, false);
}

void LevelComplete::mGames() {
    SystemServices::of(engine()).openUrl(engine(), StoreLinks::kPublisherSearch);
}

} // namespace ns
