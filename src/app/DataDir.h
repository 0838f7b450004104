// Where the game's data (level files, tables) is: $NEXTSTOP_DATA when set; else beside the binary, as
// installed (<prefix>/bin/nextstop with <prefix>/share/nextstop) or unpacked (a data/ folder next to it);
// else the source tree the binary was built from, for the build folder and the tests.
#pragma once

#include <filesystem>

namespace ns::app {

class DataDir {
public:
    // The folder holding levels/. Throws std::runtime_error naming what was looked at when there is none,
    // or when NEXTSTOP_DATA names a folder without levels/ (a mistyped setting is not silently ignored).
    static std::filesystem::path find();

    // The same search from a given binary path and setting (for tests); `setting` null when unset.
    static std::filesystem::path find(const std::filesystem::path& binary, const char* setting);

    // The running binary, from /proc/self/exe; empty when it cannot be read.
    static std::filesystem::path binaryPath();
};

} // namespace ns::app
