// The garage scene "TrainSelection": the engine shed with the turntable and the six locomotives on it (one
// shown at a time), the garage camera circling the turntable's centre, and the screen's UI: back top-left,
// the locomotive's name on top, the balance top-right, the paging arrows at the sides, the data sheet
// panel bottom-left, the price tag with buy, or continue, bottom-right.
//
// Object names the front-end autopilot clicks: "NextButton", "PrevButton", "BuyButton", "ContinueButton",
// "BackButton"; the balance is "MoneyText".
#pragma once

#include <array>

namespace ns {

class Engine;
class TrainSelection;

class TrainSelectionBuilder {
public:
    // Price in coins of each locomotive (locomotive 1 is always owned).
    static constexpr std::array<int, 6> kPrices = {0, 1000, 2500, 5000, 8000, 12000};
    static constexpr float kCameraDistance = 17.f;
    static constexpr float kTargetHeight = 2.2f;

    static TrainSelection& build(Engine& engine);
};

} // namespace ns
