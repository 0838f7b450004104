// The command line: the input is the argument list, one argument per line. Parsing never crashes, and
// whatever it accepts keeps the promises the runners rely on.
#include "app/CommandLine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const ns::app::ParseResult r = ns::app::parseCommandLine(args);
    if (!r.options) {
        if (r.error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    const ns::app::Options& o = *r.options;
    if (o.maxSeconds &&
        !(std::isfinite(*o.maxSeconds) && *o.maxSeconds >= 0 && *o.maxSeconds <= ns::app::kMaxRunSeconds))
        std::abort();
    if (o.frames && (*o.frames <= 0 || o.screenshot.empty())) std::abort();
    for (const std::string& s : o.until)
        if (s.empty()) std::abort();
    for (const auto& [key, value] : o.prefs) {
        if (key.empty()) std::abort();
        // An integer value is the whole text read as one.
        if (const auto* i = std::get_if<std::int32_t>(&value);
            i && ns::app::parsePrefValue(std::to_string(*i)) != value)
            std::abort();
    }
    return 0;
}
