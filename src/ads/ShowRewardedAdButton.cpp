#include "ads/ShowRewardedAdButton.h"

#include "ads/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace ns {

void ShowRewardedAdButton::start() {
    auto* button = getComponent<Button>();
    if (!button) return;
    Engine* e = &engine();
    button->onClick.addListener([e] {
        if (AdManager* m = AdManager::Instance(*e)) m->ShowRewarded();
    });
}

} // namespace ns
