// nextstop --check-levels over every shipped level (each with the six locomotives, careful and with each
// mistake), as a level creator runs it: the wall time of the whole table with as many plays side by side as
// the machine has cores, and of one level's table. Target: the whole table under 2 minutes on 15 cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

// Runs the binary through the shell (the command is this file's own, no outside input) and keeps the last
// line it printed, the checker's summary.
int runChecker(const std::string& args, std::string& summary) {
    const std::string command = std::string(NS_NEXTSTOP) + " --check-levels " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe))
        summary = line;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_CheckLevels(benchmark::State& state, const std::string& files) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    double wall = 0.0;
    int status = 0;
    std::string summary;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        status = runChecker(files + " --jobs " + std::to_string(cores), summary);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(wall);
    }
    if (status != 0) state.SkipWithError(("the checker failed: " + summary).c_str());
    state.counters["wall_s"] = wall;
    state.counters["jobs"] = double(cores);
}

} // namespace

BENCHMARK_CAPTURE(BM_CheckLevels, Level20, std::string(NS_DATA_DIR) + "/levels/Level20.json")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_CheckLevels, AllLevels, std::string())->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
