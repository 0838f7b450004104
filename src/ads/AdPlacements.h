// Where the game shows its ads: each call does nothing when the run has no ad manager or no SDK.
#pragma once

namespace ns {

class Engine;

class AdPlacements {
public:
    static void showBanner(Engine& engine);
    static void showMediumBanner(Engine& engine);
    static void showInterstitial(Engine& engine);
    // The medium banner is the one showing.
    static bool isMediumBanner(Engine& engine);
};

} // namespace ns
