#include "app/GameSetup.h"

#include "app/DataDir.h"
#include "environment/SoundBank.h"
#include "frontend/GameSettings.h"
#include "level/LevelTablesSystem.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/net/Downloader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RuntimeImages.h"
#include "platform/render/Screen.h"
#include "platform/system/SystemServices.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRegistry.h"
#include "scenes/art/ArtKit.h"

#include <stdexcept>

namespace ns::app {

GameSetup::Options GameSetup::defaults() {
    Options o;
    o.levels = DataDir::find() / "levels";
    return o;
}

std::optional<GameSetup::Options> GameSetup::forRun(const app::Options& run, std::string& error) {
    Options o = defaults();
    // The sound device for a player; headless runs and screenshots stay silent.
    const bool watched = !run.headless && run.screenshot.empty();
    if (watched) o.sound = [](Log& log) { return AudioSystem::openDevice(log); };
    o.quietLinks = !watched;
    o.drawn = !run.headless;
    o.prefsFile = run.prefsPath.empty() ? PrefStore::defaultPath() : std::filesystem::path(run.prefsPath);
    o.prefs = run.prefs;
    if (!run.clock.empty()) {
        o.clock = Clock::parseUtc(run.clock);
        if (!o.clock) {
            error = "--clock '" + run.clock + "' is not YYYY-MM-DDTHH:MM:SSZ";
            return std::nullopt;
        }
    }
    const auto serve = AdSettings::parseServe(run.ads);
    if (!serve) {
        error = "--ads '" + run.ads + "' is not on, off, fail or slow";
        return std::nullopt;
    }
    o.ads.serve = *serve;
    if (run.autopilot) {
        auto mistakes = Autopilot::parseMistakes(run.autopilotMistakes, error);
        if (!mistakes) return std::nullopt;
        o.pilot = Pilot{*mistakes, run.autopilotKeys, run.autopilotBuy, run.autopilotWatchVideo};
    }
    return o;
}

GameSetup::Installed GameSetup::install(Engine& engine) {
    return install(engine, defaults());
}

GameSetup::Installed GameSetup::install(Engine& engine, const Options& options) {
    // A second set-up, or one over systems added by hand, would run some systems twice.
    if (engine.system<Screen>() || engine.system<PrefsSystem>() || engine.system<PointerInput>())
        throw std::logic_error("GameSetup::install: this engine already has the game's systems");
    Installed out;
    // The declared order. Systems run their frame hooks in this order: the pointer's lateUpdate before the
    // keys', the UI events' update before the ads' and the tweens', the physics step alone in fixedStep.
    out.screen = &engine.addSystem<Screen>();
    // What the renderers and the UI draw, registered as components come alive.
    engine.addSystem<RenderRegistry>();
    engine.addSystem<UiRegistry>();
    engine.addSystem<AudioSystem>(options.sound ? options.sound(engine.log()) : nullptr);
    if (options.pilot)
        out.autopilot =
            &engine.addSystem<Autopilot>(options.levels, options.pilot->mistakes,
                                         options.pilot->keys ? Autopilot::Input::Keys : Autopilot::Input::Touch);
    // Pointer input, then the UI events it makes, in this order within a frame.
    out.pointer = &engine.addSystem<PointerInput>();
    engine.addSystem<EventSystem>();
    out.keys = &engine.addSystem<KeyInput>();
    out.prefs = &engine.addSystem<PrefsSystem>(engine.log()).store();
    engine.addSystem<SystemServices>();
    engine.addSystem<DisplaySettings>();
    engine.addSystem<RenderSettings>();
    engine.addSystem<AdSdk>(options.ads);
    if (options.pilot) {
        out.frontEnd = &engine.addSystem<FrontEndPilot>(
            options.pilot->keys ? FrontEndPilot::Input::Keys : FrontEndPilot::Input::Touch, options.pilot->buy);
        out.frontEnd->watchOneVideo(options.pilot->watchVideo);
    }
    engine.addSystem<TweenSystem>();
    engine.addSystem<PhysicsWorld>();
    engine.addSystem<SoundBank>();
    engine.addSystem<ArtKit>().drawn = options.drawn;
    engine.addSystem<RuntimeImages>();
    engine.addSystem<Downloader>();
    engine.addSystem<LevelTablesSystem>(options.tables ? *options.tables
                                                       : LevelTables::load(options.levels / "tables.json"));

    if (options.prefsFile) out.prefs->open(*options.prefsFile);
    for (const auto& [key, value] : options.prefs) {
        if (auto* i = std::get_if<std::int32_t>(&value))
            out.prefs->setInt(key, *i);
        else
            out.prefs->setString(key, std::get<std::string>(value));
    }
    // The settings kept from the last run, applied before the first scene.
    GameSettings::applyStored(engine);
    if (options.quietLinks) SystemServices::of(engine).setOpener([](const std::string&) { return true; });
    // The clock a test or a player sets runs on from there, as the system's would.
    if (options.clock) engine.clock().setFixed(*options.clock);
    return out;
}

} // namespace ns::app
