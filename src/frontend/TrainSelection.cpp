/*
 * Runs the garage screen around one number, index, which Next and Prev move and CheckLocks turns
 * into what is seen. Coins, ownership and the stored choice live in the preferences and are read
 * again for each redraw, so a change is written there first and CheckLocks or showBalance called
 * afterwards. BuyTrain follows that order, and Continue tests ownership again before it stores the
 * choice and loads the next scene.
 */
#include "frontend/TrainSelection.h"
#include "ads/AdPlacements.h"

#include "ads/AdManager.h"
#include "environment/BGSoundManager.h"
#include "frontend/OrbitCamera.h"
#include "frontend/SceneFader.h"
#include "level/ProgressKeys.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include <string>

namespace ns {

TrainSelection* TrainSelection::instance = nullptr;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered =
    NamedStatics::add("TrainSelection", [] { TrainSelection::instance = nullptr; });

void TrainSelection::setShown(GameObject* o, bool on) const {
    if (o) o->setActive(on);
}

void TrainSelection::setText(GameObject* o, const std::string& text) const {
    if (o)
        if (auto* t = o->getComponentInChildren<Text>(true)) t->text = text;
}

void TrainSelection::awake() {
    // A finger left on a driver control when the last level ended must not hold the garage camera still.
    TrainController::mouseOverUI = false;
}

void TrainSelection::start() {
    // Set without looking for another holder, so the latest screen to start owns the pointer;
    // onDestroy therefore clears it only when it is still its own.
    instance = this;
    BGSoundManager::changeMusicIfPresent(BGSoundManager::kGarageMusic, true);
    AdPlacements::showBanner(engine());
    for (GameObject* b : AllButtons)
        if (b)
            tween::scaleTo(*b, b->transform().localScale(), Axes::X)
                .from(Vec3{0.4f, 0.f, 0.f})
                .time(1.f)
                .ease(Ease::OutSine);
    PrefStore& prefs = PrefsSystem::of(engine());
    // Written before the selection is read and the locks are drawn, so a first run already finds
    // locomotive 1 owned and selected.
    prefs.setInt("TrainStatus1", 1);
    if (!prefs.hasKey("SelTrain")) prefs.setInt("SelTrain", 1);
    // Repaired to 1 when it is not a locomotive's number.
    index = SelTrain = ProgressKeys(engine()).selTrain();
    CheckLocks();
    setShown(VideoButton, AdManager::Instance(engine()) != nullptr);
    if (SceneFader::instance) SceneFader::instance->FadeIn(true);
    showBalance();
}

void TrainSelection::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TrainSelection::nudgeCamera() {
    if (GameObject* cam = Cam.get())
        if (auto* orbit = cam->getComponent<OrbitCamera>())
            orbit->DiffValue.x += engine().random().range(-0.001f, 0.001f);
}

// Snaps the table to fromDegrees and eases it back to 0: Next starts at 50 degrees, Prev at -50.
// The running turn is stopped first, so quick paging does not leave two tweens driving one angle.
void TrainSelection::turnIn(float fromDegrees) {
    GameObject* table = Turntable.get();
    if (!table) return;
    tween::stop(*table);
    table->transform().setLocalEulerAngles({0.f, fromDegrees, 0.f});
    tween::rotateTo(*table, {0.f, 0.f, 0.f}, Axes::Y).local().time(kPageTurnSeconds).ease(Ease::OutSine);
}

void TrainSelection::Next() {
    nudgeCamera();
    // index counts from 1, so with six locomotives 5 still moves on to 6 and 6 stays where it is.
    if (index > kTrains - 1) return;
    ++index;
    turnIn(kPageTurnDegrees);
    CheckLocks();
}

void TrainSelection::Prev() {
    nudgeCamera();
    if (index <= 1) return;
    --index;
    turnIn(-kPageTurnDegrees);
    CheckLocks();
}

void TrainSelection::CheckLocks() {
    // The arrays count from 0: locomotive 1 is entry 0 and locomotive 6 entry 5. An index outside
    // 1 to 6 would read past them.
    const std::size_t i = static_cast<std::size_t>(index - 1);
    if (GameObject* sheet = AllSpecs[i].get()) {
        tween::stop(*sheet);
        // A tween stopped halfway leaves the sheet too narrow, so its full scale is put back
        // before the width grows again from 0.5 to 0.8.
        sheet->transform().setLocalScale({0.8f, 0.8f, 1.f});
        tween::scaleTo(*sheet, {0.8f, 0.8f, 1.f}, Axes::X).from(Vec3{0.5f, 0.f, 0.f}).time(0.5f).ease(Ease::OutSine);
    }
    setShown(Prevbtn, index != 1);
    setShown(Nextbtn, index != kTrains);
    for (std::size_t k = 0; k < std::size_t(kTrains); ++k) {
        setShown(AllTrains[k], k == i);
        setShown(AllSpecs[k], k == i);
        setShown(AllTitles[k], k == i);
    }
    setShown(ShareToUnlock, false);
    const bool owned = ProgressKeys(engine()).trainOwned(index);
    setShown(PriceText, !owned);
    setShown(PriceParent, !owned);
    setShown(Buy, !owned);
    setShown(Play, owned);
    if (!owned) setText(PriceText, std::to_string(TrainPrices[i]));
    showBalance();
}

void TrainSelection::BuyTrain() {
    engine().log().info("Buy");
    ProgressKeys keys(engine());
    // Only a locked locomotive can be bought: a second press on a bought one must not charge again.
    if (keys.trainOwned(index)) {
        CheckLocks();
        return;
    }
    // With a price of 500 and a balance of 320 the purchase is refused and the notice asks for 180
    // more; a balance of exactly 500 is enough and leaves 0.
    const int price = TrainPrices[static_cast<std::size_t>(index - 1)];
    const int money = keys.totalMoney();
    if (money < price) {
        engine().log().info("BuyinElse");
        setText(NoticeText, "Not enough coins: " + std::to_string(price - money) + " more needed");
        setShown(NoticeText, true);
        // Drops the timer of an earlier refusal, which would otherwise hide this notice before its
        // two seconds are over.
        cancelInvoke(Name("HideNotice"));
        invoke(Name("HideNotice"), kNoticeSeconds);
        return;
    }
    PrefStore& prefs = PrefsSystem::of(engine());
    prefs.setInt("TotalMoney", money - price);
    prefs.setInt(ProgressKeys::trainStatusKey(index), 1);
    // Must follow both writes: it reads ownership and balance back from the preferences to swap
    // the buy button for the continue button.
    CheckLocks();
}

void TrainSelection::HideNotice() {
    setShown(NoticeText, false);
}

void TrainSelection::Continue() {
    if (!ProgressKeys(engine()).trainOwned(index)) return;
    // Paging alone does not touch the stored choice; leaving through BackBtn keeps the previous
    // one.
    PrefsSystem::of(engine()).setInt("SelTrain", index);
    engine().scenes().loadScene("LevelSelection");
}

void TrainSelection::BackBtn() {
    engine().scenes().loadScene("Menu");
}

void TrainSelection::WatchVideo() {
    if (AdManager* ads = AdManager::Instance(engine())) ads->ShowRewarded();
}

void TrainSelection::updateCoins() {
    showBalance();
}

void TrainSelection::showBalance() const {
    setText(MoneyAvailText, std::to_string(ProgressKeys(engine()).totalMoney()));
}

} // namespace ns
