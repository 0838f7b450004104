#include "ads/AdPlacements.h"

#include "ads/AdManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/bannerAd.h"
#include "platform/core/Engine.h"

namespace ns {

namespace {

bannerAd* banner(Engine& engine) {
    // Banners belong to a run with an ad manager: a scene started on its own shows none.
    AdSdk* sdk = AdSdk::of(engine);
    return sdk && AdManager::Instance(engine) ? &sdk->banner() : nullptr;
}

} // namespace

void AdPlacements::showBanner(Engine& engine) {
    if (bannerAd* b = banner(engine)) b->ShowBanner();
}

void AdPlacements::showMediumBanner(Engine& engine) {
    if (bannerAd* b = banner(engine)) b->ShowMediumBanner();
}

void AdPlacements::showInterstitial(Engine& engine) {
    if (AdManager* m = AdManager::Instance(engine)) m->ShowInterstitial();
}

bool AdPlacements::isMediumBanner(Engine& engine) {
    bannerAd* b = banner(engine);
    return b && b->isMediumBanner;
}

} // namespace ns
