// Every picture a level's HUD names (its images, the camera button's view pictures, the door button's two
// states) is one the UI paints, so no control comes out as a blank box in the window.
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "scenes/art/UiSpriteArt.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

// Collects the painted names first, then loads one level after another into a single engine and
// looks up each picture name it meets. A failure names the scene and the picture, and the search
// goes on.
TEST(HudSprites, EveryPictureALevelNamesIsPainted) {
    std::set<std::string> painted;
    for (const ns::UiSpriteArt::Picture& p : ns::UiSpriteArt::all())
        painted.insert(p.name);

    ns::Engine::Options eo;
    eo.realtime = ns::Time::Realtime::Frames;
    ns::Engine engine(eo);
    auto& prefs = *ns::app::GameSetup::install(engine).prefs; // in memory
    prefs.setString("IsgameStarted", "true");
    prefs.setInt("SelTrain", 1);
    ns::app::registerGameScenes(engine);

    int levels = 0;
    for (std::size_t i = 0; i < engine.scenes().sceneCount(); ++i) {
        const std::string scene = engine.scenes().sceneName(i);
        // Keeps \"Level3\" but not \"LevelSelection\" or \"LevelComplete\". The size test comes
        // before scene[5] is read, and the cast is needed because isdigit is undefined for
        // negative values.
        if (scene.rfind("Level", 0) != 0 || scene.size() == 5 || !std::isdigit(static_cast<unsigned char>(scene[5])))
            continue;
        ++levels;
        engine.scenes().loadSceneNow(scene);
        engine.frame(1.f / 60.f);
        for (const ns::GameObject* o : engine.objects()) {
            for (const ns::Image* img : o->getComponents<ns::Image>()) {
                // An image without a sprite name asks for no picture.
                if (img->sprite.empty()) continue;
                EXPECT_TRUE(painted.count(img->sprite)) << scene << ": \"" << o->name() << "\" shows \"" << img->sprite
                                                        << "\", which the UI does not paint";
            }
        }
        ns::TrainController* c = ns::TrainController::instance.get();
        // Fatal, because the controller is dereferenced next.
        ASSERT_NE(c, nullptr) << scene;
        // These lists hold the pictures a button can change to, so they are checked whole and not
        // just the one now on show.
        for (const std::string& s : c->allCamSprites)
            EXPECT_TRUE(painted.count(s)) << scene << ": camera button picture \"" << s << "\"";
        for (const std::string& s : c->DoorSprites)
            EXPECT_TRUE(painted.count(s)) << scene << ": door button picture \"" << s << "\"";
    }
    // Without this the test would pass with no level looked at.
    EXPECT_GT(levels, 0) << "no level scenes registered";
}

} // namespace
