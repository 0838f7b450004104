// The SDK's banner: a normal banner at the bottom edge (drawn under the game's screens) and a medium one in the
// bottom-left corner; showing one hides the other. A banner appears once it has loaded and never when the SDK serves
// nothing or fails.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class bannerAd : public Component {
    NS_COMPONENT(bannerAd)
    NS_REFS(bannerAd, NS_REF(normal), NS_REF(medium))
public:
    bool isMediumBanner = false;
    Ref<GameObject> normal;
    Ref<GameObject> medium;

    bannerAd() = default;
    bannerAd(const bannerAd&) = default;

    void ShowBanner();
    void ShowMediumBanner();
    void HideBanners();

    // The SDK has served the banner (after its load time), so asking shows it.
    bool served = false;

private:
    void apply(bool wantMedium);
    void refresh();
    bool wantNormal_ = false;
    bool wantMedium_ = false;

    friend class AdSdk;
};

} // namespace ns
