// Put on a UI button: a click shows a rewarded video through the ad manager; without one the button hides.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class ShowRewardedAdButton : public Component {
    NS_COMPONENT(ShowRewardedAdButton)
public:
    void start() override;
};

} // namespace ns
