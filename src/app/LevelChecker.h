// nextstop --check-levels: what a level creator runs before anyone plays a level. Each file is read and
// checked as the game would (with its own "table" entry, when it has one), its time is checked against what
// the slowest locomotive needs at its top speed, and it is played headless by this binary, one child process
// per play, with each of the six locomotives under the careful autopilot and then with each of the
// autopilot's mistakes (--trains and --mistakes narrow that to some, for a quicker look). One table row per
// level and locomotive; the exit status is 1 when any level cannot be won with three stars by every
// locomotive, or a mistake does not fail the way it should.
#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ns::app {

class LevelChecker {
public:
    // The mistakes, in table order, as --autopilot-mistakes names them.
    static constexpr const char* kMistakes[] = {"overspeed", "nohorn", "wrongbranch", "nostop"};
    static constexpr int kMistakeCount = 4;

    explicit LevelChecker(const Options& options);

    // Prints the table to stdout (problems to stderr) and returns the exit status.
    int run();

    // One finished play, from its result line.
    struct Play {
        bool ran = false; // a result line was read
        std::string scene, fail;
        int stars = 0, xp = 0;
        double timeLeft = 0.0, gameSeconds = 0.0, wallSeconds = 0.0;
        std::string output; // what the child printed, for a report when it went wrong
    };
    // Reads the last "result:" line of a child's output.
    static Play parseResult(const std::string& output);

private:
    struct Job {
        std::size_t level; // index into files_
        int train;
        int mistake; // -1: the careful driver
        Play play;
    };
    void runJobs(std::vector<Job>& jobs) const;
    Play runOne(const std::filesystem::path& file, int train, int mistake) const;

    std::vector<std::filesystem::path> files_;
    int jobs_ = 1;
    std::vector<int> trains_;   // the locomotives played, in order
    std::vector<int> mistakes_; // indices into kMistakes, in order
    std::filesystem::path self_;
    std::filesystem::path levelsDir_;
};

} // namespace ns::app
