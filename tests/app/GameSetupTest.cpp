// One game set-up: every engine of the game starts from it, with the named statics at their start values,
// and a system nobody installed is an error that names it instead of a system made on the spot.
#include "app/GameSetup.h"

#include "ads/AdManager.h"
#include "app/SceneList.h"
#include "cameras/CamFollow.h"
#include "cameras/CamManager.h"
#include "environment/AvgFps.h"
#include "environment/BGSoundManager.h"
#include "environment/ChangingWeather.h"
#include "environment/Mute.h"
#include "environment/SoundBank.h"
#include "frontend/LevelSelection.h"
#include "frontend/Loading.h"
#include "frontend/ObjectivePopUp.h"
#include "frontend/SceneFader.h"
#include "frontend/TrainSelection.h"
#include "level/LevelTablesSystem.h"
#include "level/TrainController.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/input/KeyInput.h"
#include "platform/net/Downloader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RuntimeImages.h"
#include "platform/render/Screen.h"
#include "platform/system/SystemServices.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "rewards/DailyRewardNew1.h"
#include "rewards/FreeGiftCountDown.h"
#include "scenes/art/ArtKit.h"
#include "train/AccelLiver.h"
#include "train/AccelSlider.h"
#include "train/TrainSelfControll.h"
#include "train/TrainSound.h"
#include "train/TurnSlider.h"
#include "train/vSliderRam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ns::app::GameSetup;

// Every named static away from its start value, as a played run leaves them; then a new engine.
TEST(NamedStatics, ANewEngineStartsWithEveryOneAtItsStartValue) {
    // This engine stays alive to the end of the test. The statics belong to the process and not to
    // an engine, so what is written through the first one would still be there for the second
    // unless something puts it back.
    ns::Engine first;
    GameSetup::install(first);
    // Live components for the instances to point at, on an inactive object so none of them starts.
    ns::GameObject& holder = first.createObject("Holder");
    holder.setActive(false);
    // This instance is more than a pointer: besides the live controller it holds a kept result,
    // read with result(). Both halves are filled here because both are checked after the reset.
    ns::TrainController::instance = &holder.addComponent<ns::TrainController>();
    ns::LevelResult played;
    played.scene = "Level3";
    played.CurLevel = 3;
    played.LevelStars = 2;
    ns::TrainController::instance.keep(played);
    ns::TrainController::mouseOverUI = true;
    ns::CamManager::instance = &holder.addComponent<ns::CamManager>();
    ns::CamFollow::height = 11.f;
    ns::CamFollow::angle = 45.f;
    // Counted from kIntro, so the value differs from the start value whatever number kIntro has.
    ns::CamFollow::camview = ns::CamFollow::kIntro + 2;
    ns::CamFollow::previouscam = 3;
    ns::BGSoundManager::instance = &holder.addComponent<ns::BGSoundManager>();
    ns::AvgFps::maxFps = 58.f;
    ns::Mute::mute = true;
    ns::ChangingWeather::brightnessHigh = true;
    ns::LevelSelection::LevelSelected = 7;
    ns::Loading::LevelToGO = "Level7";
    ns::TrainSelection::instance = &holder.addComponent<ns::TrainSelection>();
    auto& popup = holder.addComponent<ns::ObjectivePopUp>();
    // Given loaded tables, so that the missing tables checked further down are a real change.
    popup.tables = ns::LevelTablesSystem::of(first).tables();
    ns::ObjectivePopUp::instance = &popup;
    ns::SceneFader::instance = &holder.addComponent<ns::SceneFader>();
    // The start value here is 7, not 0. The same goes for a few others, such as the camera height
    // of 6, the enabled lever and the \"Menu\" target: a reset that merely zeroed everything would
    // fail.
    ns::DailyRewardNew1::totaldays = 3;
    ns::DailyRewardNew1::IsnewDay = true;
    ns::FreeGiftCountDown::instance = &holder.addComponent<ns::FreeGiftCountDown>();
    ns::FreeGiftCountDown::FreeGiftWon = true;
    ns::vSliderRam::TrainSpeedValue = 40;
    ns::vSliderRam::isBraking = true;
    ns::TurnSlider::OutputValue = -1.f;
    ns::AccelLiver::AccelValue = 0.7f;
    ns::AccelLiver::enabled = false;
    ns::AccelSlider::Accel = 0.4f;
    ns::AccelSlider::Breaking = true;
    ns::TrainSelfControll::instance = &holder.addComponent<ns::TrainSelfControll>();
    ns::TrainSound::instance = &holder.addComponent<ns::TrainSound>();
    ns::AdManager::_instance = &holder.addComponent<ns::AdManager>();

    // The step under test. Constructing the engine is enough, with no GameSetup::install for it.
    // The first engine and its holder still exist, so the null instances below come from the reset
    // and not from components being destroyed.
    ns::Engine next;

    EXPECT_EQ(ns::TrainController::instance.get(), nullptr);
    EXPECT_TRUE(ns::TrainController::instance.result().scene.empty());
    EXPECT_EQ(ns::TrainController::instance.result().LevelStars, 0);
    EXPECT_FALSE(ns::TrainController::mouseOverUI);
    EXPECT_EQ(ns::CamManager::instance, nullptr);
    // Exact comparison is fine for these floats: the values are assigned, not computed, and 6 and
    // 0 have exact representations.
    EXPECT_EQ(ns::CamFollow::height, 6.f);
    EXPECT_EQ(ns::CamFollow::angle, 0.f);
    EXPECT_EQ(ns::CamFollow::camview, ns::CamFollow::kIntro);
    EXPECT_EQ(ns::CamFollow::previouscam, 0);
    EXPECT_EQ(ns::BGSoundManager::instance, nullptr);
    EXPECT_EQ(ns::AvgFps::maxFps, 0.f);
    EXPECT_FALSE(ns::Mute::mute);
    EXPECT_FALSE(ns::ChangingWeather::brightnessHigh);
    EXPECT_EQ(ns::LevelSelection::LevelSelected, 0);
    EXPECT_EQ(ns::Loading::LevelToGO, "Menu");
    EXPECT_EQ(ns::TrainSelection::instance, nullptr);
    EXPECT_EQ(ns::ObjectivePopUp::instance.get(), nullptr);
    EXPECT_FALSE(ns::ObjectivePopUp::instance.hasTables());
    // tables() may be called with no popup and no tables; it then gives tables whose lists can be
    // read and are empty.
    EXPECT_TRUE(ns::ObjectivePopUp::instance.tables().TotalStops.empty());
    EXPECT_EQ(ns::SceneFader::instance, nullptr);
    EXPECT_EQ(ns::DailyRewardNew1::totaldays, 7);
    EXPECT_FALSE(ns::DailyRewardNew1::IsnewDay);
    EXPECT_EQ(ns::FreeGiftCountDown::instance, nullptr);
    EXPECT_FALSE(ns::FreeGiftCountDown::FreeGiftWon);
    EXPECT_EQ(ns::vSliderRam::TrainSpeedValue, 0);
    EXPECT_FALSE(ns::vSliderRam::isBraking);
    EXPECT_EQ(ns::TurnSlider::OutputValue, 0.f);
    EXPECT_EQ(ns::AccelLiver::AccelValue, 0.f);
    EXPECT_TRUE(ns::AccelLiver::enabled);
    EXPECT_EQ(ns::AccelSlider::Accel, 0.f);
    EXPECT_FALSE(ns::AccelSlider::Breaking);
    EXPECT_EQ(ns::TrainSelfControll::instance, nullptr);
    EXPECT_EQ(ns::TrainSound::instance, nullptr);
    EXPECT_EQ(ns::AdManager::_instance, nullptr);

    // Each class that owns named statics put them back itself, once.
    std::vector<std::string> owners = ns::NamedStatics::owners();
    // Sorted because the order in which the owners are reported is not part of the check.
    std::sort(owners.begin(), owners.end());
    // A class that gains or loses named statics needs its line here changed too. The whole lists
    // are compared, so a missing owner, an extra one and a double one all fail: \"Mute\" reported
    // twice would make 22 entries against 21.
    const std::vector<std::string> expected = {"AccelLiver",
                                               "AccelSlider",
                                               "AdManager",
                                               "AvgFps",
                                               "BGSoundManager",
                                               "CamFollow",
                                               "CamManager",
                                               "ChangingWeather",
                                               "DailyRewardNew1",
                                               "FreeGiftCountDown",
                                               "LevelSelection",
                                               "Loading",
                                               "Mute",
                                               "ObjectivePopUp",
                                               "SceneFader",
                                               "TrainController",
                                               "TrainSelection",
                                               "TrainSelfControll",
                                               "TrainSound",
                                               "TurnSlider",
                                               "vSliderRam"};
    // Sorting this list as well lets the names above stand in any order. The sort goes by
    // character code, which puts capitals before small letters and so vSliderRam last.
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(owners, sortedExpected);
}

// Uses an engine that GameSetup::install never touched. Each of() call must throw a logic_error
// that starts with the system's name, and must leave the engine as empty as before.
TEST(GameSetup, AskingForASystemNobodyInstalledNamesIt) {
    ns::Engine bare;
    // The calls are wrapped in functions so that each one runs inside the try block of the loop.
    // The string is both the label of the trace and the start of the expected message, so it has
    // to match the name that of() reports.
    const std::vector<std::pair<std::string, std::function<void()>>> asks = {
        {"TweenSystem", [&] { (void)ns::TweenSystem::of(bare); }},
        {"PrefsSystem", [&] { (void)ns::PrefsSystem::of(bare); }},
        {"AudioSystem", [&] { (void)ns::AudioSystem::of(bare); }},
        {"SystemServices", [&] { (void)ns::SystemServices::of(bare); }},
        {"DisplaySettings", [&] { (void)ns::DisplaySettings::of(bare); }},
        {"RenderSettings", [&] { (void)ns::RenderSettings::of(bare); }},
        {"RuntimeImages", [&] { (void)ns::RuntimeImages::of(bare); }},
        {"Downloader", [&] { (void)ns::Downloader::of(bare); }},
        {"SoundBank", [&] { (void)ns::SoundBank::of(bare); }},
        {"ArtKit", [&] { (void)ns::ArtKit::of(bare); }},
        {"LevelTablesSystem", [&] { (void)ns::LevelTablesSystem::of(bare); }},
    };
    for (const auto& [name, ask] : asks) {
        SCOPED_TRACE(name);
        try {
            ask();
            // Reached only when of() returned. The failure is not fatal, so the remaining systems
            // are still asked.
            ADD_FAILURE() << "found or made a system nobody installed";
        } catch (const std::logic_error& e) {
            // rfind with position 0 looks only at the start of the text, so this is a prefix test:
            // \"PrefsSystem is not installed\" may be followed by more, but nothing may stand
            // before it.
            EXPECT_EQ(std::string(e.what()).rfind(name + " is not installed", 0), 0u) << e.what();
        }
    }
    // Nothing was made on the way.
    EXPECT_EQ(bare.system<ns::TweenSystem>(), nullptr);
    // system<T>() is the lookup that answers null for an absent system, where of() throws; that
    // makes it the way to look without asking for one.
    EXPECT_EQ(bare.system<ns::PrefsSystem>(), nullptr);
    EXPECT_EQ(bare.system<ns::AudioSystem>(), nullptr);

    // A scene of the game loaded into an engine without the set-up stops at once with the same message.
    ns::app::registerGameScenes(bare);
    // Registering the scenes stands outside the try, since it must work without the systems; only
    // building a level needs them.
    try {
        bare.scenes().loadSceneNow("Level1");
        ADD_FAILURE() << "a level was built without the game's systems";
    } catch (const std::logic_error& e) {
        // Which system a level asks for first depends on how the scene is built, so only the
        // common part of the message is checked, not a name.
        EXPECT_NE(std::string(e.what()).find(" is not installed"), std::string::npos) << e.what();
    }
}

// Passes options through install and looks at the result from both sides: the pointers it returns
// must be the objects the engine itself finds, and the given keys must be both stored and already
// in effect.
TEST(GameSetup, InstallsEachSystemOnceAndWritesTheGivenKeysBeforeTheSettingsApply) {
    ns::Engine engine;
    GameSetup::Options o = GameSetup::defaults();
    // Both kinds of value are covered, whole numbers and text. \"Muted\" is the key whose effect
    // is checked at the end, which works only if the keys are written before the settings are
    // read.
    o.prefs = {{"Muted", 1}, {"SelTrain", 4}, {"Name", std::string("x")}};
    // A default pilot is enough to have the two autopilot systems installed, whose pointers are
    // compared below.
    o.pilot = GameSetup::Pilot{};
    const GameSetup::Installed s = GameSetup::install(engine, o);
    EXPECT_EQ(s.screen, engine.system<ns::Screen>());
    EXPECT_EQ(s.pointer, engine.system<ns::PointerInput>());
    EXPECT_EQ(s.keys, engine.system<ns::KeyInput>());
    EXPECT_EQ(s.prefs, &ns::PrefsSystem::of(engine));
    EXPECT_EQ(s.autopilot, engine.system<ns::app::Autopilot>());
    EXPECT_EQ(s.frontEnd, engine.system<ns::app::FrontEndPilot>());
    // The three types are unrelated, so they are turned into plain addresses to share one loop.
    for (const void* p : {static_cast<const void*>(engine.system<ns::EventSystem>()),
                          static_cast<const void*>(engine.system<ns::PhysicsWorld>()),
                          static_cast<const void*>(engine.system<ns::AdSdk>())})
        EXPECT_NE(p, nullptr);
    EXPECT_EQ(s.prefs->getInt("SelTrain"), 4);
    EXPECT_EQ(s.prefs->getString("Name"), "x");
    // The stored mute switch was applied on the way: the sound starts muted.
    EXPECT_TRUE(ns::Mute::mute);
    // The switch has to arrive in two places, the static flag and the audio system. A new engine
    // starts with the flag false, as the first test shows, so true can only come from the stored
    // key.
    EXPECT_TRUE(ns::AudioSystem::of(engine).muted());
    // A second set-up of the same engine would run every system twice.
    EXPECT_THROW(GameSetup::install(engine), std::logic_error);
}

} // namespace
