/*
 * Steps a counter from 0 to 100, mirrors it in the progress bar and then opens the scene named by
 * the static LevelToGO. start() fades in, asks for the ads, starts the Progress coroutine and
 * picks the text line. Being static, the name survives the scene change from the sender to this
 * screen.
 */
#include "frontend/Loading.h"
#include "ads/AdPlacements.h"

#include "frontend/SceneFader.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ns {

std::string Loading::LevelToGO = "Menu";

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("Loading", [] { Loading::LevelToGO = "Menu"; });

const char* Loading::tip(int index) {
    switch (index) {
    case 0:
        return "Tip : Drive with in speed limit to earn more XP";
    case 1:
        return "Tip : Upgrade engine for better performance";
    default:
        return "Tip : Don't forget to blow horn at crossing";
    }
}

void Loading::setText(GameObject* o, const std::string& text) {
    if (o)
        if (auto* t = o->getComponent<Text>()) t->text = text;
}

void Loading::start() {
    if (SceneFader::instance) SceneFader::instance->FadeIn(true);
    AdPlacements::showInterstitial(engine());
    AdPlacements::showMediumBanner(engine());
    startCoroutine(Progress());
    setText(infotext, tip(engine().random().range(0, 3)));
    // Written after the tip because both go to infotext and the later text wins.
    if (!PrefsSystem::of(engine()).hasKey("IsgameStarted")) setText(infotext, kTutorialNote);
}

Routine Loading::Progress() {
    while (true) {
        // The full bar stays up for one more wait: the pass that raises value to 100 sets a fill
        // of 1.0 and suspends, and the next pass loads. A value already above 100 ends the
        // coroutine without a load.
        if (value >= 100) {
            if (value == 100) {
                // A destination this build does not have (logged by the scene list) would leave the player
                // on a full bar: the menu instead.
                if (!engine().scenes().loadScene(LevelToGO)) engine().scenes().loadScene("Menu");
            }
            co_return;
        }
        ++value;
        if (GameObject* o = Bar.get())
            if (auto* bar = o->getComponent<Image>()) bar->setFillAmount(static_cast<float>(value) * 0.01f);
        co_await WaitForSeconds{kStepSeconds};
    }
}

} // namespace ns
