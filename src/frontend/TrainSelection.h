// The garage screen ("TrainSelection"): one of the six locomotives at a time on the turntable with its title
// and data sheet, paged with next and previous; a locked one shows its price and the buy button,
// an owned one the continue button, which stores it as "SelTrain" and opens the level map. Locomotive 1 is
// always owned; the others are bought with "TotalMoney".
//
// Ownership is one test for what the screen shows and for what continue does (ProgressKeys::trainOwned), and
// buying an owned locomotive does nothing, so no button is ever shown that does nothing or charges twice.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <array>
#include <vector>

namespace ns {

class TrainSelection : public Component {
    NS_MESSAGES(TrainSelection, NS_MSG(Next), NS_MSG(Prev), NS_MSG(BuyTrain), NS_MSG(Continue), NS_MSG(BackBtn),
                NS_MSG(CheckLocks), NS_MSG(Share), NS_MSG(updateCoins), NS_MSG(HideNotice), NS_MSG(WatchVideo))
    NS_REFS(TrainSelection, NS_REF(AllTrains), NS_REF(AllSpecs), NS_REF(AllTitles), NS_REF(AllButtons),
            NS_REF(PriceParent), NS_REF(Buy), NS_REF(Play), NS_REF(PriceText), NS_REF(MoneyAvailText), NS_REF(Nextbtn),
            NS_REF(Prevbtn), NS_REF(ShareToUnlock), NS_REF(Cam), NS_REF(Turntable), NS_REF(NoticeText),
            NS_REF(VideoButton))
public:
    static constexpr int kTrains = 6;

    // The garage screen while its scene is loaded, else nullptr (the rewarded video's credit goes through it).
    static TrainSelection* instance;

    // The locomotive shown, 1..6, and the stored selection when the screen opened.
    int index = 1;
    int SelTrain = 1;
    Ref<GameObject> PriceParent;
    // The buy and continue buttons (objects with an Image).
    Ref<GameObject> Buy;
    Ref<GameObject> Play;
    // Objects with a Text.
    Ref<GameObject> PriceText;
    Ref<GameObject> MoneyAvailText;
    std::array<int, kTrains> TrainPrices{};
    std::array<Ref<GameObject>, kTrains> AllTrains;
    std::array<Ref<GameObject>, kTrains> AllSpecs;
    std::array<Ref<GameObject>, kTrains> AllTitles;
    Ref<GameObject> Nextbtn;
    Ref<GameObject> Prevbtn;
    // Grown in when the screen opens.
    std::vector<Ref<GameObject>> AllButtons;
    Ref<GameObject> ShareToUnlock;
    // The garage camera (an OrbitCamera).
    Ref<GameObject> Cam;
    // The turntable the locomotives stand on: it turns the new one in when the player pages.
    Ref<GameObject> Turntable;
    // The rewarded-video button: shown only when the run has an ad manager to play the video.
    Ref<GameObject> VideoButton;
    // A short line shown when a buy is refused for want of coins (an object with a Text).
    Ref<GameObject> NoticeText;

    static constexpr float kPageTurnDegrees = 50.f;
    static constexpr float kPageTurnSeconds = 0.6f;
    static constexpr float kNoticeSeconds = 2.f;

    TrainSelection() = default;
    TrainSelection(const TrainSelection&) = default;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Next();
    void Prev();
    void BuyTrain();
    void Continue();
    void BackBtn();
    // Shows locomotive `index`: its model, title and panel; price and buy when locked, continue when owned.
    void CheckLocks();
    void Share() {}
    // Asks the ad manager, if there is one, for a rewarded video.
    void WatchVideo();
    // A rewarded video was watched to the end: the balance on screen shows the new coins at once. The ad
    // manager pays the coins itself (so a video watched anywhere pays once); this only shows them.
    void updateCoins();
    void HideNotice();

private:
    void setShown(GameObject* o, bool on) const;
    void setText(GameObject* o, const std::string& text) const;
    void nudgeCamera();
    void turnIn(float fromDegrees);
    void showBalance() const;
};

} // namespace ns
