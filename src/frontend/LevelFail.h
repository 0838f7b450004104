// The level-fail screen: says why the level failed (a headline and an explanation for each FailType) and
// offers a retry of the same level through the loading screen, or the menu. A failed tutorial counts as
// played: retrying it leads to the menu, and the tutorial is not offered again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace ns {

class LevelFail : public Component {
    NS_MESSAGES(LevelFail, NS_MSG(Retry), NS_MSG(GoHome), NS_MSG(mGames), NS_MSG(MoreGames), NS_MSG(ShowAd))
    NS_REFS(LevelFail, NS_REF(AllButtons), NS_REF(msg), NS_REF(msg2))
public:
    // Objects with a Text: the headline and the explanation.
    Ref<GameObject> msg;
    Ref<GameObject> msg2;
    // Indexed by FailType: TimeOut, Crashed, WrongStation.
    std::vector<std::string> AllMsgs;
    std::vector<std::string> msgs2;
    std::vector<Ref<GameObject>> AllButtons;

    LevelFail() = default;
    LevelFail(const LevelFail&) = default;

    void start() override;
    // 0.1 s after the screen starts: the medium banner and an interstitial.
    void ShowAd();

    void Retry();
    void GoHome();
    void mGames();
    void MoreGames() {}

private:
    void setText(GameObject* o, const std::string& text);
};

} // namespace ns
