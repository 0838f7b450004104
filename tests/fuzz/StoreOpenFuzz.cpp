// The preference store opening a file of any content: it never crashes; a file it cannot use as a store is
// moved aside byte for byte (never overwritten) and a new store starts; either way the store it opened keeps
// a write across a reopen, and what it read from a file it kept reads the same again.
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path& workDir() {
    static const fs::path dir = fs::temp_directory_path() / ("nextstop-fuzz-store-" + std::to_string(getpid()));
    return dir;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Seen {
    std::int32_t money;
    std::string started;
    std::vector<std::int32_t> stars;
    bool operator==(const Seen&) const = default;
};

Seen readKeys(const ns::PrefStore& store) {
    return {store.getInt("TotalMoney"), store.getString("IsgameStarted"), store.getIntList("StarsSaved")};
}

// What the store logged, then the crash libFuzzer records.
[[noreturn]] void fail(const ns::Log& log, const char* what) {
    std::fprintf(stderr, "store fuzz: %s\n", what);
    for (const auto& line : log.lines())
        std::fprintf(stderr, "  log: %s\n", line.text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = workDir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";
    const std::string original(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << original;

    ns::Log log;
    Seen first;
    {
        ns::PrefStore store(log);
        if (!store.open(file) || !store.isPersistent()) fail(log, "the store did not open on disk");
        first = readKeys(store);
        store.setInt("FuzzWrite", 12345);
    }
    // A file set aside is exactly what was there.
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") == std::string::npos || name.find("-wal") != std::string::npos) continue;
        setAside = true;
        if (contents(entry.path()) != original) fail(log, "the file set aside is not what was there");
    }
    if (setAside != log.contains("is damaged")) fail(log, "set aside without saying so, or said so without");
    {
        ns::PrefStore store(log);
        if (!store.open(file) || store.getInt("FuzzWrite") != 12345) fail(log, "a finished write was lost");
        if (readKeys(store) != first) fail(log, "a value read before reads differently after a reopen");
    }
    fs::remove_all(dir);
    return 0;
}
