// Put on a UI button: a click shows an interstitial through the ad manager, when there is one.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class ShowInterstitialAdButton : public Component {
    NS_COMPONENT(ShowInterstitialAdButton)
public:
    void start() override;
};

} // namespace ns
