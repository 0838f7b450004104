/*
 * Hooks the button on the same object at start, but looks the ad manager up afresh at each click.
 */
#include "ads/ShowInterstitialAdButton.h"

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace ns {

void ShowInterstitialAdButton::start() {
    auto* button = getComponent<Button>();
    if (!button) return;
    Engine* e = &engine();
    button->onClick.addListener([e] {
        if (AdManager* m = AdManager::Instance(*e)) m->ShowInterstitial();
    });
}

} // namespace ns
