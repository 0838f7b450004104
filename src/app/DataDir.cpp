/*
 * Settles on one folder that contains a levels directory. A non-empty setting is decisive: it is
 * returned or it throws, and the other places are not tried. Otherwise the first candidate that
 * passes wins, so their order is their priority.
 */
#include "app/DataDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace ns::app {

namespace fs = std::filesystem;

namespace {

// The error_code overload turns a failed lookup into false, so an unreadable candidate is passed
// over and the search goes on.
bool holdsLevels(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "levels", ec);
}

} // namespace

fs::path DataDir::binaryPath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

fs::path DataDir::find(const fs::path& binary, const char* setting) {
    if (setting && *setting) {
        if (holdsLevels(setting)) return fs::path(setting);
        throw std::runtime_error(std::string("NEXTSTOP_DATA=") + setting + " has no levels folder");
    }
    std::vector<fs::path> tried;
    if (!binary.empty()) {
        // For /opt/g/bin/nextstop, dir is /opt/g/bin and the candidates are /opt/g/share/nextstop,
        // then /opt/g/bin/data.
        const fs::path dir = binary.parent_path();
        tried = {dir.parent_path() / "share" / "nextstop", dir / "data"};
    }
#ifdef NS_DATA_DIR
    tried.emplace_back(NS_DATA_DIR);
#endif
    for (const fs::path& candidate : tried)
        if (holdsLevels(candidate)) return candidate.lexically_normal();
    std::string list;
    for (const fs::path& candidate : tried)
        list += (list.empty() ? "" : ", ") + candidate.string();
    throw std::runtime_error("no game data found (looked in " + (list.empty() ? std::string("nothing") : list) +
                             "); set NEXTSTOP_DATA to the folder holding levels/");
}

fs::path DataDir::find() {
    return find(binaryPath(), std::getenv("NEXTSTOP_DATA"));
}

} // namespace ns::app
