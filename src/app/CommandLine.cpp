/*
 * Turns the program's arguments into an Options value, or into one error text for the first
 * argument that can't be used. A single left-to-right pass matches each argument against the known
 * options; those that take a value consume the next argument and check it on the spot with the
 * small parsers at the top. Rules that tie two options together wait until the pass is over, so
 * the order on the command line doesn't matter to them. Nothing is acted on here: even help and
 * version only set a flag for the caller.
 */
#include "app/CommandLine.h"

#include "platform/core/Clock.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace ns::app {

namespace {

// Succeeds only when the whole text is one number that fits T: "12x" stops short of the end, " 5"
// fails at the space, and 3000000000 is out of range for a 32-bit int.
template <typename T> bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    const char* first = s.data();
    // from_chars takes no leading plus, so it is skipped by hand, for unsigned types only: a seed
    // of "+5" reads as 5, while "+5" for a signed type is refused.
    if constexpr (std::is_unsigned_v<T>) {
        if (*first == '+') ++first;
    }
    auto [p, ec] = std::from_chars(first, s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// from_chars also reads "inf" and "nan" as doubles, so parsing alone is not enough; the finite and
// range checks turn those away along with negative times.
bool parseSeconds(const std::string& s, double& out) {
    if (!parseNumber(s, out)) return false;
    return std::isfinite(out) && out >= 0.0 && out <= kMaxRunSeconds;
}

// Keeps empty pieces, so the caller can report them: "A,,B" gives three entries, "A," gives two,
// and an empty text gives one empty entry.
std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

} // namespace

// Text that is not wholly a 32-bit integer is kept unchanged, including an empty value, "+5" and
// numbers too large for the type.
std::variant<int32_t, std::string> parsePrefValue(const std::string& text) {
    int32_t v = 0;
    if (parseNumber(text, v)) return v;
    return text;
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one starting with "--", and moves i
        // past it so the loop doesn't read it as an option. At the end of the list it leaves v
        // empty, which is why a missing value is reported as got ''.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--autopilot-mistakes") {
            if (!value(v) || v.empty())
                return fail("option --autopilot-mistakes needs a list such as overspeed,nohorn");
            // Giving mistakes implies --autopilot, as do the other autopilot options. The words
            // themselves are not checked here.
            o.autopilot = true;
            o.autopilotMistakes = v;
        } else if (a == "--autopilot-input") {
            if (!value(v) || (v != "touch" && v != "keys"))
                return fail("option --autopilot-input needs touch or keys, got '" + v + "'");
            o.autopilot = true;
            o.autopilotKeys = v == "keys";
        } else if (a == "--autopilot-buy") {
            o.autopilot = true;
            o.autopilotBuy = true;
        } else if (a == "--autopilot-ads") {
            if (!value(v) || v != "watch") return fail("option --autopilot-ads needs watch, got '" + v + "'");
            o.autopilot = true;
            o.autopilotWatchVideo = true;
        } else if (a == "--ads") {
            if (!value(v) || (v != "on" && v != "off" && v != "fail" && v != "slow"))
                return fail("option --ads needs on, off, fail or slow, got '" + v + "'");
            o.ads = v;
        } else if (a == "--clock") {
            // The parsed time is used only as a check; the text is what gets stored.
            if (!value(v) || !Clock::parseUtc(v))
                return fail("option --clock needs a UTC time such as 2027-01-10T09:00:00Z, got '" + v + "'");
            o.clock = v;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("option --scene needs a scene name");
            o.scene = v;
        } else if (a == "--prefs") {
            if (!value(v) || v.empty()) return fail("option --prefs needs a file path");
            o.prefsPath = v;
        } else if (a == "--pref") {
            if (!value(v)) return fail("option --pref needs KEY=VALUE");
            // Splits at the first equals sign, so "a=b=c" sets a to "b=c". An empty key is
            // refused, an empty value is not.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return fail("option --pref needs KEY=VALUE, got '" + v + "'");
            o.prefs.emplace_back(v.substr(0, eq), parsePrefValue(v.substr(eq + 1)));
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !parseNumber(v, s)) return fail("option --seed needs a whole number, got '" + v + "'");
            o.seed = s;
        } else if (a == "--until") {
            if (!value(v) || v.empty()) return fail("option --until needs SCENE[,SCENE...]");
            for (auto& s : splitList(v)) {
                if (s.empty()) return fail("option --until has an empty scene name in '" + v + "'");
                o.until.push_back(s);
            }
        } else if (a == "--max-seconds") {
            double s = 0;
            // The cast drops the fraction of the limit, so the message shows a plain whole number.
            if (!value(v) || !parseSeconds(v, s))
                return fail("option --max-seconds needs a number of seconds from 0 to " +
                            std::to_string(static_cast<long long>(kMaxRunSeconds)) + ", got '" + v + "'");
            o.maxSeconds = s;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("option --screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n <= 0)
                return fail("option --frames needs a positive whole number, got '" + v + "'");
            o.frames = n;
        } else if (a == "--quality") {
            if (!value(v) || (v != "high" && v != "low"))
                return fail("option --quality needs high or low, got '" + v + "'");
            o.quality = v;
        } else if (a == "--level") {
            if (!value(v) || v.empty()) return fail("option --level needs a level file");
            o.levelFile = v;
        } else if (a == "--check-levels") {
            o.checkLevels = true;
            // Takes file names up to the next argument that starts with "--", possibly none. With
            // "--check-levels a b --jobs 4" it collects a and b, and the main loop goes on at
            // --jobs.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.checkFiles.push_back(args[++i]);
        } else if (a == "--jobs") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n <= 0 || n > 256)
                return fail("option --jobs needs a whole number from 1 to 256, got '" + v + "'");
            o.jobs = n;
        } else if (a == "--trains") {
            if (!value(v)) return fail("option --trains needs locomotive numbers from 1 to 6, got ''");
            std::stringstream list(v);
            // getline yields no piece after a trailing comma, so "1,2," is accepted, but "1,,2"
            // gives an empty piece that parseNumber refuses.
            for (std::string t; std::getline(list, t, ',');) {
                int n = 0;
                if (!parseNumber(t, n) || n < 1 || n > 6)
                    return fail("option --trains needs locomotive numbers from 1 to 6, got '" + v + "'");
                o.checkTrains.push_back(n);
            }
            // An empty text passes through the loop without a single piece, so it has to be caught
            // here.
            if (o.checkTrains.empty()) return fail("option --trains needs locomotive numbers from 1 to 6, got ''");
        } else if (a == "--mistakes") {
            if (!value(v)) return fail("option --mistakes needs a list of mistakes or none");
            // Creates the list before any word is read, because an empty list (play no mistakes)
            // differs from an unset one (play them all). Repeating the option starts a fresh list.
            o.checkMistakes.emplace();
            if (v != "none") {
                std::stringstream list(v);
                for (std::string m; std::getline(list, m, ',');) {
                    if (m != "overspeed" && m != "nohorn" && m != "wrongbranch" && m != "nostop")
                        return fail("option --mistakes: unknown mistake '" + m +
                                    "' (overspeed, nohorn, wrongbranch, nostop or none)");
                    o.checkMistakes->push_back(m);
                }
            }
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // These checks need the finished Options: "--jobs 4 --check-levels" is valid although --jobs
    // comes first.
    if (o.frames && o.screenshot.empty()) return fail("option --frames goes with --screenshot");
    if (o.jobs && !o.checkLevels) return fail("option --jobs goes with --check-levels");
    if (!o.checkTrains.empty() && !o.checkLevels) return fail("option --trains goes with --check-levels");
    if (o.checkMistakes && !o.checkLevels) return fail("option --mistakes goes with --check-levels");
    if (o.checkLevels && !o.levelFile.empty())
        return fail("option --check-levels takes its level files itself; leave out --level");
    return ParseResult{std::move(o), {}};
}

// Returns a string literal, so the pointer stays valid for the whole run. The text is kept by
// hand, apart from the parser's branches.
const char* usageText() {
    return "usage: nextstop [--version] [--headless] [--scene NAME] [--autopilot]\n"
           "                [--autopilot-mistakes LIST] [--autopilot-input touch|keys] [--autopilot-buy]\n"
           "                [--prefs FILE] [--pref KEY=VALUE]...\n"
           "                [--seed N] [--until SCENE[,SCENE...]] [--max-seconds S]\n"
           "                [--screenshot FILE.png --frames N] [--quality high|low] [--level FILE]\n"
           "                [--ads on|off|fail|slow] [--autopilot-ads watch] [--clock YYYY-MM-DDTHH:MM:SSZ]\n"
           "       nextstop --check-levels [FILE...] [--jobs N] [--trains N[,N...]] [--mistakes LIST|none]\n";
}

} // namespace ns::app
