/*
 * Keeps what the game asked for apart from what is visible: a request made before the banner is
 * served is stored, and AdSdk's later refresh() shows it.
 */
#include "platform/ads/bannerAd.h"

#include "platform/core/Engine.h"

namespace ns {

void bannerAd::ShowBanner() {
    isMediumBanner = false;
    apply(false);
}

void bannerAd::ShowMediumBanner() {
    isMediumBanner = true;
    apply(true);
}

void bannerAd::HideBanners() {
    wantNormal_ = wantMedium_ = false;
    if (normal) normal->setActive(false);
    if (medium) medium->setActive(false);
}

void bannerAd::apply(bool wantMedium) {
    wantMedium_ = wantMedium;
    wantNormal_ = !wantMedium;
    refresh();
}

void bannerAd::refresh() {
    if (normal) normal->setActive(served && wantNormal_);
    if (medium) medium->setActive(served && wantMedium_);
}

} // namespace ns
