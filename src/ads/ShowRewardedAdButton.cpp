#include "ads/ShowRewardedAdButton.h"

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace ns {

void ShowRewardedAdButton::start() {
    auto* button = getComponent<Button>();
    if (!button) return;
    // A run without ads has no video to offer: the button stays out of the way.
    if (!AdManager::Instance(engine())) {
        gameObject().setActive(false);
        return;
    }
    Engine* e = &engine();
    button->onClick.addListener([e] {
        if (AdManager* m = AdManager::Instance(*e)) m->ShowRewarded();
    });
}

} // namespace ns
