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
    std::string scene;             // empty: the start-up scene
    std::string prefsPath;         // empty: the default store path
    std::vector<std::pair<std::string, std::variant<int32_t, std::string>>> prefs; // --pref, in order
    std::optional<uint64_t> seed;
    std::vector<std::string> until;
    std::optional<double> maxSeconds;
    std::string screenshot;
    std::optional<int> frames;
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

// The --pref value rule: an integer if the whole text parses as a 32-bit integer, else text.
std::variant<int32_t, std::string> parsePrefValue(const std::string& text);

const char* usageText();

} // namespace ns::app
