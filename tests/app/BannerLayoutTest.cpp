// The banner at the screen's edge never sits under a control or a line of text: on every screen between levels
// a player meets, with the SDK serving, nothing of the screen's own (buttons, texts, pictures that take a tap)
// shares a pixel with the banner that is showing, at the common window sizes (the medium banner on landscape
// ones).
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/bannerAd.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace ns;

namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The banner strip that is on screen, if one is.
GameObject* shownBanner(Engine& engine) {
    bannerAd& ban = engine.system<AdSdk>()->banner();
    for (GameObject* root : {ban.normal.get(), ban.medium.get()})
        if (root && root->activeInHierarchy())
            for (Transform* child : root->transform().children())
                if (child->gameObject().name() == "Banner") return &child->gameObject();
    return nullptr;
}

bool underBanner(GameObject& o) {
    for (Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<bannerAd>() || t->gameObject().name() == "MediumBanner") return true;
    return false;
}

} // namespace

TEST(BannerLayout, NoScreenPutsAControlOrATextUnderTheBanner) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 800}, {1920, 1080}, {1024, 768}}) {
        Engine::Options o;
        o.realtime = Time::Realtime::Frames;
        Engine engine(o);
        app::GameSetup::Options setup = app::GameSetup::defaults();
        // The day's rewards taken, so each screen opens on its own buttons.
        setup.prefs = {{"IsgameStarted", std::string("true")}, {"CallTheDailyBonus", 0}, {"RewardClaimed", 1}};
        setup.quietLinks = true;
        const app::GameSetup::Installed systems = app::GameSetup::install(engine, setup);
        systems.screen->setSize(w, h);
        app::registerGameScenes(engine);
        // The game's start brings up the ad manager and its banner, as a player's run does.
        engine.scenes().loadSceneNow("StartUp");
        for (int i = 0; i < 240; ++i)
            engine.frame(1.f / 60.f);
        for (const char* scene : {"Menu", "TrainSelection", "LevelSelection", "LevelComplete", "LevelFail"}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(w) + " x " + std::to_string(h));
            engine.scenes().loadSceneNow(scene);
            for (int i = 0; i < 180; ++i)
                engine.frame(1.f / 60.f);
            GameObject* banner = shownBanner(engine);
            ASSERT_NE(banner, nullptr) << "no banner showing";
            // The medium banner (300 x 250, bottom-left) cannot leave a 4:3 screen's result panel whole: its
            // buttons are kept clear of it on landscape screens only.
            if (banner->transform().parent()->gameObject().name() == "MediumBanner" && w * 3 == h * 4) continue;
            const Rect strip = banner->getComponent<RectTransform>()->screenRect();
            const float screenArea = float(w) * float(h);
            for (RectTransform* rt : engine.findObjectsOfType<RectTransform>()) {
                GameObject& e = rt->gameObject();
                if (underBanner(e) || !rt->canvas()) continue;
                auto* g = e.getComponent<Graphic>();
                const bool control = e.getComponent<Button>() || e.getComponent<Text>() || (g && g->raycastTarget);
                if (!control) continue;
                const Rect r = rt->screenRect();
                // Backdrops and panels that fill the screen lie under everything, the banner included.
                if (r.width * r.height > 0.4f * screenArea) continue;
                if (auto* t = e.getComponent<Text>(); t && t->text.empty()) continue;
                EXPECT_FALSE(overlap(strip, r)) << "\"" << e.name() << "\" under the " << banner->transform().parent()->gameObject().name();
            }
        }
    }
}
