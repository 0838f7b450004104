/*
 * Plays level files in child processes and judges each outcome against what the file itself
 * allows. The constructor settles which files, locomotives and mistakes are played; run() first
 * reads the facts of each file, and only a file that passes gets jobs. Worker threads take the
 * jobs to runOne, which starts this binary headless and turns its result line into a Play. The
 * jobs are sorted twice, by expected length for playing and then by file, locomotive and mistake
 * for printing, and the table loop depends on that second order.
 */
#include "app/LevelChecker.h"

#include "level/DataFileError.h"
#include "level/LevelTables.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/trains/Locomotives.h"
#include "train/TrainSelfControll.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ns::app {

namespace {

constexpr int kLoco = Locomotives::kCount;
// The least a pick-up stop can take: the pick-up shot, the doors open, the passengers' first steps and the
// doors closed again, then the start; and the opening shot before the first move. Seconds of game time, from
// plays of the shipped levels (a careful stop takes about 30 s).
constexpr double kStopSeconds = 20.0;
constexpr double kOpeningSeconds = 6.0;

// What a level file promises, read once before its plays.
struct Facts {
    // Set last in readFacts, so a file that throws anywhere on the way stays invalid and its other
    // fields must not be used.
    bool valid = false;
    std::string error; // why it is not
    int level = 0;
    int maxXP = 0, totalTime = 0, stops = 0;
    bool junctions = false, crossings = false;
    // Per locomotive: going flat out costs XP at a marker (a limit below its top speed) or derails it.
    std::array<bool, kLoco> overspeedBites{};
    double shortBy = 0.0; // seconds the slowest locomotive lacks at its top speed (0: none)
    // The least seconds the slowest locomotive needs for the whole level; shortBy is what this
    // exceeds totalTime by.
    double needs = 0.0;
};

// Turns any standard exception from loading or checking into f.error, so one bad file costs one
// table row and the others are still played.
Facts readFacts(const std::filesystem::path& file, const std::filesystem::path& levelsDir) {
    Facts f;
    try {
        const LevelData d = LevelLoader::load(file);
        f.level = d.level;
        if (d.level >= 1) {
            LevelTables tables = LevelTables::load(levelsDir / "tables.json");
            // The file's own entry replaces the shipped one before the check and the two reads
            // below, so all three see the same numbers.
            if (d.table) tables.set(d.level, *d.table);
            LevelLoader::checkAgainst(d, tables);
            f.maxXP = tables.maxXPOf(d.level);
            f.totalTime = tables.totalTimeOf(d.level);
        } else {
            f.maxXP = 3; // the tutorial's own rules: three stars for finishing it in 300 s
            f.totalTime = 300;
        }
        const auto stops = d.stopsOnRoute();
        f.stops = int(stops.size());
        for (const auto& j : d.junctions)
            f.junctions = f.junctions || d.onRoute(j.fork);
        for (const auto& x : d.crossings)
            f.crossings = f.crossings || d.onRoute(x.at);
        const std::vector<bool> choices = d.correctChoices();
        const std::vector<int> route = d.geometry->route(choices);
        // Decides for each locomotive whether the overspeed mistake can be expected to hurt.
        // mistakeCell demands a worse result only where this says yes.
        for (int n = 1; n <= kLoco; ++n) {
            const float top = Locomotives::model(n).maxSpeed;
            bool bites = false;
            for (const auto& m : d.xpMarkers) {
                if (!d.onRoute(m.at)) continue;
                // Even flat out, the train is braking for a stop just before it.
                const bool nearStop = std::any_of(stops.begin(), stops.end(), [&](const LevelData::Station* st) {
                    // With a stop at 1000, markers strictly between 600 and 1050 are passed over.
                    return st->at.distance - m.at.distance < 400.f && st->at.distance - m.at.distance > -50.f;
                });
                if (nearStop) continue;
                // The limit in force is that of the nearest zone at or before the marker, found
                // without relying on the order of the zones; with none there, it is 50.
                float limit = 50.f, at = -1.f;
                for (const auto& z : d.speedZones)
                    if (d.onRoute(z.at) && z.at.distance <= m.at.distance && z.at.distance > at) {
                        at = z.at.distance;
                        limit = float(z.limit);
                    }
                // The top speed must beat the limit by more than 2 to count: under a limit of 50,
                // a top speed of 52 does not bite and 53 does.
                bites = bites || top - 1.f > limit + 1.f;
            }
            for (int s : route) {
                const auto& seg = d.geometry->segments()[std::size_t(s)];
                // A segment whose safeSpeed is 0 sets no bound. Here the margin is 1: a safe speed
                // of 60 bites a top speed of 62 but not one of 61.
                bites = bites || (seg.safeSpeed > 0.f && top - 1.f > seg.safeSpeed);
            }
            f.overspeedBites[std::size_t(n - 1)] = bites;
        }
        // The slowest locomotive flat out to the last stop, with the least time each stop takes.
        float slowest = 1e9f;
        // The number is kept beside the speed because the factor that converts to metres per
        // second is looked up per locomotive.
        int slowestNumber = 1;
        for (const auto& m : Locomotives::all())
            if (m.maxSpeed < slowest) {
                slowest = m.maxSpeed;
                slowestNumber = m.number;
            }
        const double metresPerSecond = slowest / TrainSelfControll::speedFactor(slowestNumber);
        const double run = stops.empty() ? 0.0 : stops.back()->at.distance - d.train.at.distance;
        // The last stop adds no stop time, since only the way to it is counted. Three stops over
        // 3000 m at 20 m/s need 6 + 150 + 40 = 196 s, so a level giving 180 s is 16 s short.
        // Without stops only the opening is left.
        f.needs = kOpeningSeconds + run / metresPerSecond + kStopSeconds * std::max(0, f.stops - 1);
        f.shortBy = std::max(0.0, f.needs - f.totalTime);
        f.valid = true;
    } catch (const std::exception& e) {
        f.error = e.what();
    }
    return f;
}

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Text already as wide as the column is kept whole, so a long name pushes its row to the right
// instead of being cut.
std::string pad(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// How a mistake's play ended, for the table, and whether that is the failure it should give.
std::string mistakeCell(const LevelChecker::Play& p, int mistake, const Facts& f, int train, bool& asDesigned) {
    asDesigned = true;
    if (!p.ran) {
        asDesigned = false;
        return "no-result";
    }
    // Reaching LevelComplete is not enough: a fail reason in the result line makes the play a
    // failure too.
    const bool failed = p.scene != "LevelComplete" || p.fail != "none";
    const std::string outcome = failed ? p.fail : std::to_string(p.stars) + "star";
    switch (mistake) {
    case 0: // flat out: fined at the markers (fewer stars) or derailed on an unsafe curve
        // Parentheses mark a play that proves nothing on this level; asDesigned stays true, so it
        // cannot fail the check. Where speeding does bite, three stars come out as "3star!".
        if (!f.overspeedBites[std::size_t(train - 1)] || f.level == 0) return "(" + outcome + ")";
        asDesigned = failed || p.stars < 3;
        break;
    case 1: // silent at the crossings: the horn XP lost (the tutorial gives three stars whatever the XP)
        if (!f.crossings || f.level == 0) return "(" + outcome + ")";
        asDesigned = failed || p.stars < 3;
        break;
    case 2: // the other branch: a wrong station, a barricade, or stuck at the end of a dead branch
        if (!f.junctions) return "(" + outcome + ")";
        asDesigned = failed;
        break;
    default: // never stopping: the time runs out, or on a short line the train meets the buffer stop first
        // Another way of failing, such as WrongStation, is not accepted here and gets the "!".
        asDesigned = p.fail == "TimeOut" || p.fail == "Crashed";
        break;
    }
    return asDesigned ? outcome : outcome + "!";
}

} // namespace

LevelChecker::LevelChecker(const Options& options) : jobs_(options.jobs.value_or(1)) {
    trains_ = options.checkTrains;
    if (trains_.empty())
        for (int t = 1; t <= kLoco; ++t)
            trains_.push_back(t);
    // Rows in locomotive order, each once, as the plays are sorted.
    std::sort(trains_.begin(), trains_.end());
    // run() steps through the sorted jobs expecting one careful play per row, so a locomotive
    // given twice would put two of them side by side and shift the cells after them.
    trains_.erase(std::unique(trains_.begin(), trains_.end()), trains_.end());
    // Without a --mistakes choice all four are kept. Walking kMistakes, not the option's list,
    // keeps the indices ascending and free of duplicates, as the table loop needs.
    for (int m = 0; m < kMistakeCount; ++m)
        if (!options.checkMistakes || std::find(options.checkMistakes->begin(), options.checkMistakes->end(),
                                                kMistakes[m]) != options.checkMistakes->end())
            mistakes_.push_back(m);
    levelsDir_ = std::filesystem::path(NS_DATA_DIR) / "levels";
    std::error_code ec;
    // With an error code this does not throw; on failure the path is empty, and run() gives up on
    // that before playing.
    self_ = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (const auto& f : options.checkFiles)
        files_.emplace_back(f);
    // With no files named, Level0.json up to the last level number are taken, and numbers without
    // a file are skipped.
    if (files_.empty())
        for (int n = 0; n <= LevelTables::kLevels; ++n) {
            const auto f = levelsDir_ / ("Level" + std::to_string(n) + ".json");
            if (std::filesystem::exists(f)) files_.push_back(f);
        }
}

// Starts from a Play with ran false and sets it only after the whole line has been read with a
// scene in it. The output is stored first, so a play without a result can still be shown.
LevelChecker::Play LevelChecker::parseResult(const std::string& output) {
    Play p;
    p.output = output;
    const auto at = output.rfind("result: ");
    if (at == std::string::npos) return p;
    // The 8 is the length of "result: ". If the line has no newline, the length becomes huge and
    // substr stops at the end of the text.
    std::istringstream line(output.substr(at + 8, output.find('\n', at) - at - 8));
    std::string word;
    while (line >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        try {
            if (key == "scene") p.scene = value;
            if (key == "fail") p.fail = value;
            if (key == "stars") p.stars = std::stoi(value);
            if (key == "xp") p.xp = std::stoi(value);
            if (key == "time_left") p.timeLeft = std::stod(value);
            if (key == "game_seconds") p.gameSeconds = std::stod(value);
        } catch (const std::exception&) {
            return p; // a malformed line is no result
        }
    }
    p.ran = !p.scene.empty();
    return p;
}

LevelChecker::Play LevelChecker::runOne(const std::filesystem::path& file, int train, int mistake) const {
    // Workers call this at the same time, so the counter is atomic; together with the process id
    // it gives each play its own preference file, and no play sees another's progress.
    static std::atomic<int> counter{0};
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("nextstop-check-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".db");
    // A file left by an earlier process that had the same id would otherwise be read as this
    // play's store.
    std::filesystem::remove(prefs);
    // An argument list, no shell: a file name is only ever a file name.
    std::vector<std::string> args = {self_.string(), "--headless", "--level", file.string()};
    if (mistake < 0) {
        args.push_back("--autopilot");
    } else {
        args.push_back("--autopilot-mistakes");
        args.push_back(kMistakes[mistake]);
    }
    for (const std::string a : {"--pref", "IsgameStarted=true", "--pref"})
        args.push_back(a);
    args.push_back("SelTrain=" + std::to_string(train));
    args.push_back("--prefs");
    args.push_back(prefs.string());
    args.push_back("--until");
    // The child ends at the first of these scenes it asks for. HeadlessRunner compares names
    // exactly, so the spelling matters. With no --max-seconds given, an hour of game time is the
    // bound.
    args.push_back("LevelComplete,LevelFail,levelFailed");

    // These pointers look into the strings of args, which must not grow or change until the child
    // has been started.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    Play p;
    if (pipe(pipeFds) != 0) return p;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and error share one pipe, so the text kept for a failed play holds the
    // child's messages as well as its result line.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the output.
    close(pipeFds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        // The pipe is drained before waitpid; waiting first could hang both sides once the child
        // had filled the pipe. If the spawn failed, out stays empty and the Play has no result.
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
            out.append(buf, std::size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(pipeFds[0]);
    std::filesystem::remove(prefs);
    p = parseResult(out);
    // Set after parseResult, which returns a new Play and would overwrite it.
    p.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return p;
}

void LevelChecker::runJobs(std::vector<Job>& jobs) const {
    // Each index is handed out once and a worker writes only to its own job, so no lock is needed
    // as long as the vector is not resized while the pool runs.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].play = runOne(files_[jobs[i].level], jobs[i].train, jobs[i].mistake);
    };
    std::vector<std::thread> pool;
    // At least one worker is started, even when the jobs option is zero or negative.
    for (int k = 0; k < std::max(1, jobs_); ++k)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
}

int LevelChecker::run() {
    if (self_.empty()) {
        std::fprintf(stderr, "nextstop: --check-levels cannot find its own binary to play the levels with\n");
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<Facts> facts;
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        // One entry per file, valid or not, so facts[i] and files_[i] stay in step.
        facts.push_back(readFacts(files_[i], levelsDir_));
        if (!facts.back().valid) continue;
        for (int t : trains_) {
            // The careful play has mistake -1, which sorts it ahead of the mistakes of the same
            // row.
            jobs.push_back({i, t, -1, {}});
            for (int m : mistakes_)
                jobs.push_back({i, t, m, {}});
        }
    }
    // The longest plays first, so the last of them do not run alone.
    std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) {
        // A nostop play counts double: on a 300 s level it costs 600 and starts before the careful
        // play of a 500 s level.
        auto cost = [&](const Job& j) { return facts[j.level].totalTime * (j.mistake == 3 ? 2 : 1); };
        return cost(a) > cost(b);
    });
    runJobs(jobs);
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return std::tie(a.level, a.train, a.mistake) < std::tie(b.level, b.train, b.mistake);
    });

    bool ok = true;
    std::printf("%s%s%s%s%s%s%s%s%s%s%s\n", pad("level", 22).c_str(), pad("loco", 6).c_str(), pad("stars", 7).c_str(),
                pad("xp/max", 11).c_str(), pad("spare", 16).c_str(), pad("overspeed", 13).c_str(),
                pad("nohorn", 13).c_str(), pad("wrongbranch", 14).c_str(), pad("nostop", 10).c_str(),
                pad("wall", 7).c_str(), "");
    // j is the careful play of the current row and its mistakes follow directly. With two mistakes
    // chosen, the first row uses jobs 0 to 2 and the next begins at 3. An invalid file has no
    // jobs, so skipping it leaves j alone.
    std::size_t j = 0;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const Facts& f = facts[i];
        const std::string name = files_[i].filename().string();
        if (!f.valid) {
            ok = false;
            std::printf("%s invalid: %s\n", pad(name, 21).c_str(), f.error.c_str());
            continue;
        }
        // A level that is too tight fails the check but was still played, so its rows follow and
        // its jobs must be stepped over.
        if (f.shortBy > 0.0) {
            ok = false;
            std::printf("%s too tight: %s s short: the slowest locomotive needs at least %s s at its top speed "
                        "and %s s a stop, the level gives %d s\n",
                        pad(name, 21).c_str(), fixed(std::ceil(f.shortBy), 0).c_str(), fixed(f.needs, 0).c_str(),
                        fixed(kStopSeconds, 0).c_str(), f.totalTime);
        }
        for (int t : trains_) {
            const Play& careful = jobs[j].play;
            std::string row = pad(name, 22) + pad(std::to_string(t), 6);
            const bool won =
                careful.ran && careful.scene == "LevelComplete" && careful.fail == "none" && careful.stars == 3;
            if (careful.ran) {
                row += pad(std::to_string(careful.stars) + (won ? "" : "!"), 7);
                row += pad(std::to_string(careful.xp) + "/" + std::to_string(f.maxXP), 11);
                // The time left is also given as a share of the level's time: 90 s left of 300
                // prints "90 s (30%)".
                row += pad(careful.fail == "none" ? fixed(careful.timeLeft, 0) + " s (" +
                                                        fixed(100.0 * careful.timeLeft / f.totalTime, 0) + "%)"
                                                  : careful.fail + "!",
                           16);
            } else {
                // 34 is the stars, xp and spare columns together, 7 + 11 + 16.
                row += pad("no result!", 34);
            }
            if (!won) ok = false;
            std::size_t k = j + 1;
            for (int m = 0; m < kMistakeCount; ++m) {
                // These widths repeat those of the header and must change with them.
                const std::size_t width = m == 2 ? 14 : m == 3 ? 10 : 13;
                if (std::find(mistakes_.begin(), mistakes_.end(), m) == mistakes_.end()) {
                    row += pad("-", width); // not played this time
                    continue;
                }
                bool asDesigned = true;
                row += pad(mistakeCell(jobs[k].play, m, f, t, asDesigned), width);
                ok = ok && asDesigned;
                if (!asDesigned && !jobs[k].play.ran)
                    std::fprintf(stderr, "%s train %d %s: %s\n", name.c_str(), t, kMistakes[m],
                                 jobs[k].play.output.c_str());
                // Only a mistake that was played moves k on; an unplayed column prints "-" and
                // uses no job.
                ++k;
            }
            row += fixed(careful.wallSeconds, 1) + " s";
            if (!careful.ran) std::fprintf(stderr, "%s train %d: %s\n", name.c_str(), t, careful.output.c_str());
            std::printf("%s\n", row.c_str());
            j = k;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu level files, %zu plays with %d jobs in %s s: %s\n", files_.size(), jobs.size(), jobs_,
                fixed(wall, 1).c_str(),
                ok ? "every level won with three stars by every locomotive, every mistake "
                     "failing as designed"
                   : "NOT every level passes (rows marked !)");
    std::fflush(stdout);
    return ok ? 0 : 1;
}

} // namespace ns::app
