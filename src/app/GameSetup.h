// The game's systems, installed in one place and in one declared order: the binary, the in-process play
// tests and the benchmarks all start an engine through install(), so which system runs first in a frame
// never depends on which component happened to ask for one first. A system nobody installed is an error
// (Engine::installed names it), never created on the spot.
#pragma once

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/FrontEndPilot.h"
#include "level/LevelTables.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ns {
class AudioBackend;
class Engine;
class Log;
class KeyInput;
class PointerInput;
class PrefStore;
class Screen;
} // namespace ns

namespace ns::app {

class GameSetup {
public:
    // The careful driver and its front-end hand (the garage, the map, the result screens).
    struct Pilot {
        Autopilot::Mistakes mistakes;
        bool keys = false;       // drives with the keyboard only (else one pointer)
        bool buy = false;        // buys the cheapest locomotive it can afford in the garage, once
        bool watchVideo = false; // watches one rewarded video in the garage
    };

    struct Options {
        // Where the sound goes: none plays into the silent software mixer; a player's run opens the device, a
        // test may hand in a capture.
        std::function<std::unique_ptr<AudioBackend>(Log&)> sound;
        // The preference store's file; none keeps the store in memory (a test's own store).
        std::optional<std::filesystem::path> prefsFile;
        // Keys written before the first scene, in order (an integer or a text).
        std::vector<std::pair<std::string, std::variant<std::int32_t, std::string>>> prefs;
        // The game's clock starts here and runs on; none: the system's clock.
        std::optional<Clock::TimePoint> clock;
        AdSettings ads;
        // Links are logged instead of opened in a browser (no one is watching).
        bool quietLinks = false;
        // Something draws the frames (a window, a picture); false in a headless run (ArtKit::drawn).
        bool drawn = true;
        // The levels folder (level files and tables.json).
        std::filesystem::path levels;
        // The level tables; none: the ones in levels / "tables.json".
        std::optional<LevelTables> tables;
        std::optional<Pilot> pilot;
    };

    // What a runner or a test drives directly; the rest is reached through the engine.
    struct Installed {
        Screen* screen = nullptr;
        PointerInput* pointer = nullptr;
        KeyInput* keys = nullptr;
        PrefStore* prefs = nullptr;
        Autopilot* autopilot = nullptr;    // with a pilot only
        FrontEndPilot* frontEnd = nullptr; // with a pilot only
    };

    // Options for a test or a benchmark: the shipped levels, no sound device, a store in memory, no pilot.
    static Options defaults();
    // The options of a run of the binary; nullopt with `error` set when an option's words do not parse.
    static std::optional<Options> forRun(const app::Options& run, std::string& error);

    // Installs every system of the game into a new engine, in the declared order below, then writes the
    // given keys and applies the stored settings. Call once, before the first scene is loaded.
    static Installed install(Engine& engine, const Options& options);
    // The same with defaults().
    static Installed install(Engine& engine);
};

} // namespace ns::app
