// Every scene of the game's build list has the sound manager, and every button a player can press in it
// makes its sound: the click, or the door's own sounds, or (the brake) the halt the controller plays.
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "environment/BGSoundManager.h"
#include "environment/ButtonSound.h"
#include "environment/dooropencloseSound.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenSound, EveryScenePlacesTheManagerAndEveryButtonSounds) {
    ns::Engine probe;
    ns::app::registerGameScenes(probe);
    ASSERT_GT(probe.scenes().sceneCount(), 0u);
    for (std::size_t i = 0; i < probe.scenes().sceneCount(); ++i) {
        const std::string scene = probe.scenes().sceneName(i);
        SCOPED_TRACE(scene);
        ns::Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        ns::PrefsSystem::of(engine).setInt("IsgameStarted", 1);
        ns::app::registerGameScenes(engine);
        engine.scenes().loadSceneNow(scene);
        engine.frame(1.f / 60.f);
        EXPECT_EQ(engine.findObjectsOfType<ns::BGSoundManager>(true).size(), 1u);
        EXPECT_NE(ns::BGSoundManager::instance, nullptr);
        for (ns::Button* b : engine.findObjectsOfType<ns::Button>(true)) {
            const ns::GameObject& o = b->gameObject();
            if (o.name() == "BrakeButton") continue; // HaltBreak plays the brake's own sound
            EXPECT_TRUE(o.getComponent<ns::ButtonSound>() || o.getComponent<ns::dooropencloseSound>())
                << "\"" << o.name() << "\" makes no sound";
        }
    }
}

} // namespace
