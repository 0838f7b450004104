// Preference store write cost: 10,000 writes, each committed before it returns (target: under 2 s
// in total). The raw SQLite runs show what the synchronous mode costs on this disk.
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 10000;

// A fresh directory on the real disk (not tmpfs when /tmp is on disk), removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "nextstop-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~ScratchDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_PrefStoreCommittedWrites(benchmark::State& state) {
    ScratchDir dir;
    ns::Log log;
    ns::PrefStore store(log);
    if (!store.open(dir.path() / "prefs.db")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::string keys[] = {"TotalMoney", "LevelsUnlocked", "SelTrain", "TrainStatus3"};
    std::int32_t i = 0;
    for (auto _ : state) {
        store.setInt(keys[i % 4], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefStoreCommittedWrites)->Iterations(kWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrefStoreReads(benchmark::State& state) {
    ScratchDir dir;
    ns::Log log;
    ns::PrefStore store(log);
    store.open(dir.path() / "prefs.db");
    store.setInt("TotalMoney", 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("TotalMoney"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefStoreReads);

// The same upsert on a bare connection, WAL with synchronous NORMAL (arg 1) or FULL (arg 2).
void BM_SqliteWalWrites(benchmark::State& state) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "raw.db").c_str(), &db);
    std::string pragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = " + std::to_string(state.range(0)) +
                          "; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                          "WITHOUT ROWID";
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, kind, value) VALUES (?1, 0, ?2) ON CONFLICT (key) DO UPDATE SET "
                       "kind = excluded.kind, value = excluded.value",
                       -1, &stmt, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, "TotalMoney", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, i++);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteWalWrites)
    ->ArgName("synchronous")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(kWrites)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
