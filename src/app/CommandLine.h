// The nextstop command line: parsed into Options, or a one-line error naming the bad option.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ns::app {

struct Options {
    bool headless = false;
    bool autopilot = false;
    std::string autopilotMistakes; // --autopilot-mistakes: words checked by the autopilot
    bool autopilotKeys = false;    // --autopilot-input keys: it drives with the keyboard only
    bool autopilotBuy = false;     // --autopilot-buy: the garage buys the cheapest locomotive it can afford
    std::string scene;             // empty: the start-up scene
    std::string prefsPath;         // empty: the default store path
    std::vector<std::pair<std::string, std::variant<int32_t, std::string>>> prefs; // --pref, in order
    std::optional<uint64_t> seed;
    std::vector<std::string> until;
    std::optional<double> maxSeconds;
    std::string screenshot;
    std::optional<int> frames;
    std::string quality; // --quality high|low for this run; empty: the stored setting
    std::string ads = "on"; // --ads on|off|fail|slow: how the advertising SDK serves
    bool autopilotWatchVideo = false; // --autopilot-ads watch: it watches one rewarded video in the garage
    std::string clock;      // --clock 2027-01-10T09:00:00Z: the game's clock starts there; empty: the system's
    bool help = false;
    bool version = false; // --version: print the version and stop
    std::string levelFile;               // --level: play this level file, from any folder
    bool checkLevels = false;            // --check-levels: validate and play level files, print a table
    std::vector<std::string> checkFiles; // the files named after --check-levels (none: every shipped level)
    std::optional<int> jobs;             // --jobs: plays side by side for --check-levels
    std::vector<int> checkTrains;        // --trains: the locomotives --check-levels plays (none named: all six)
    // --mistakes: the mistakes --check-levels plays (unset: all of them; empty: none)
    std::optional<std::vector<std::string>> checkMistakes;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

// The longest --max-seconds the runners can count: every frame of 1/60 s stays an exact whole number in the
// double the game clock and the frame count are kept in (2^53 frames). Anything longer is a usage error,
// not a run that ends at once.
inline constexpr double kMaxRunSeconds = 9007199254740992.0 / 60.0;

ParseResult parseCommandLine(const std::vector<std::string>& args);

// The --pref value rule: an integer if the whole text parses as a 32-bit integer, else text.
std::variant<int32_t, std::string> parsePrefValue(const std::string& text);

const char* usageText();

} // namespace ns::app
