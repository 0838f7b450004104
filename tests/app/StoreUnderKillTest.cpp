// The player's progress under kill -9: the real binary plays on (the autopilot, from an empty store, through
// whatever chain of scenes the game has) with its store on disk while the test kills it with SIGKILL at
// random moments. After every kill the store opens, passes SQLite's integrity check, and holds every write
// the game finished (the store's NS_PREFS_TRACE lines tell which), or for the one write under way when the
// kill came, its old or its new value; progress (coins, unlocked levels, stars) never goes down.
// NS_KILL_COUNT sets the number of kills (default 50), NS_KILL_SEED the random moments (tools/kill-test.sh
// runs 1000).
#include "platform/prefs/IntListCodec.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A stored value as the trace and the file hold it: an integer or a text.
struct Value {
    bool isInt = true;
    long long number = 0;
    std::string text;
    bool operator==(const Value&) const = default;
};

std::string show(const std::optional<Value>& v) {
    if (!v) return "(missing)";
    return v->isInt ? std::to_string(v->number) : "\"" + v->text + "\"";
}

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1];
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// What the trace of the runs so far says: the last finished value of each key, and the write under way.
class WriteLedger {
public:
    void feed(const std::string& line) {
        if (line.rfind("prefs: begin ", 0) == 0) {
            const std::string body = line.substr(13);
            const auto eq = body.find('=', 2);
            if (body.size() < 3 || eq == std::string::npos) return;
            Value v;
            v.isInt = body[0] == 'i';
            const std::string key = unescape(body.substr(2, eq - 2));
            const std::string raw = unescape(body.substr(eq + 1));
            if (v.isInt)
                v.number = std::stoll(raw);
            else
                v.text = raw;
            pending_ = std::make_pair(key, v);
        } else if (line == "prefs: end" && pending_) {
            finished_[pending_->first] = pending_->second;
            pending_.reset();
            ++writes_;
        } else if (line == "prefs: failed") {
            pending_.reset(); // refused: the file keeps the old value
        }
    }
    // After the process is gone: the write under way may have landed or not.
    std::optional<std::pair<std::string, Value>> takePending() {
        auto p = pending_;
        pending_.reset();
        return p;
    }
    const std::map<std::string, Value>& finished() const { return finished_; }
    void settle(const std::string& key, const Value& v) { finished_[key] = v; }
    long writes() const { return writes_; }

private:
    std::map<std::string, Value> finished_;
    std::optional<std::pair<std::string, Value>> pending_;
    long writes_ = 0;
};

struct StoreCheck {
    std::string integrity;
    std::map<std::string, Value> values;
};

StoreCheck readStore(const fs::path& file) {
    StoreCheck c;
    sqlite3* db = nullptr;
    // A read-write connection, as the game's own: it replays the write-ahead log the killed process left.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        c.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return c;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        c.integrity = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
        c.integrity = std::string("check failed: ") + sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Value v;
            v.isInt = sqlite3_column_int(stmt, 1) == 0;
            if (v.isInt) {
                v.number = sqlite3_column_int64(stmt, 2);
            } else {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
                v.text.assign(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, 2)));
            }
            c.values[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = v;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return c;
}

// The progress a player must never lose, read from the file.
struct Progress {
    long long coins = 0;
    long long unlocked = 0;
    std::vector<std::int32_t> stars;
};

Progress progressOf(const std::map<std::string, Value>& values) {
    Progress p;
    auto number = [&](const char* key) {
        auto it = values.find(key);
        return it != values.end() && it->second.isInt ? it->second.number : 0;
    };
    p.coins = number("TotalMoney");
    p.unlocked = number("LevelsUnlocked");
    if (auto it = values.find("StarsSaved"); it != values.end() && !it->second.isInt) {
        auto decoded = ns::IntListCodec::decode(it->second.text);
        if (decoded.status == ns::IntListCodec::Status::Ok) p.stars = decoded.values;
    }
    return p;
}

long envOr(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

struct Child {
    pid_t pid = -1;
    int out = -1; // stdout and stderr
};

Child start(const fs::path& store, long run) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("NS_PREFS_TRACE", "1", 1);
        const std::string storeArg = store.string();
        // A write of the test's own at every start, so each run commits something even before the game does.
        const std::string runPref = "KillRun=" + std::to_string(run);
        execl(NS_NEXTSTOP, NS_NEXTSTOP, "--headless", "--autopilot", "--prefs", storeArg.c_str(), "--pref",
              runPref.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads the child's lines until `deadline` (or its end), feeding the trace to the ledger. Returns true when
// the child ended by itself.
bool follow(const Child& c, std::string& partial, WriteLedger& ledger,
            std::optional<std::chrono::steady_clock::time_point> deadline) {
    char buf[4096];
    while (true) {
        int wait = -1;
        if (deadline) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            wait = int(left.count());
        }
        pollfd p{c.out, POLLIN, 0};
        int ready = poll(&p, 1, wait);
        if (ready == 0) return false;
        if (ready < 0) continue;
        ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) return true;
        partial.append(buf, std::size_t(n));
        std::size_t nl;
        while ((nl = partial.find('\n')) != std::string::npos) {
            ledger.feed(partial.substr(0, nl));
            partial.erase(0, nl + 1);
        }
    }
}

} // namespace

TEST(StoreUnderKill, EveryFinishedWriteSurvivesSigkillAndProgressNeverGoesDown) {
    const long kills = envOr("NS_KILL_COUNT", 50);
    std::mt19937 random(static_cast<std::uint32_t>(envOr("NS_KILL_SEED", 2024)));
    char tmpl[] = "/tmp/nextstop-kill-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    const fs::path store = dir / "prefs.db";

    WriteLedger ledger;
    Progress best;
    long killed = 0, ended = 0, run = 0, lostInFlight = 0;
    // Most kills come early in a run, where the start-up writes are; some let a run go on, so the game
    // gets further each time and its later writes (a level's result) are hit too.
    std::uniform_int_distribution<int> early(0, 800), late(0, 6000), pick(0, 9);
    while (killed < kills && !::testing::Test::HasFailure()) {
        ++run;
        Child c = start(store, run);
        ASSERT_GT(c.pid, 0);
        const int delayMs = pick(random) < 7 ? early(random) : late(random);
        std::string partial;
        const bool endedByItself =
            follow(c, partial, ledger, std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs));
        if (!endedByItself) kill(c.pid, SIGKILL);
        follow(c, partial, ledger, std::nullopt);   // what it wrote before it died is still in the pipe
        if (!partial.empty()) ledger.feed(partial); // a last line without its newline is whole too
        close(c.out);
        int status = 0;
        ASSERT_EQ(waitpid(c.pid, &status, 0), c.pid);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
        } else {
            ++ended;
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run << " failed by itself";
        }

        const StoreCheck check = readStore(store);
        if (!fs::exists(store)) continue; // killed before the store was created
        ASSERT_EQ(check.integrity, "ok") << "after run " << run;
        auto pending = ledger.takePending();
        for (const auto& [key, want] : ledger.finished()) {
            auto it = check.values.find(key);
            std::optional<Value> got = it == check.values.end() ? std::nullopt : std::optional<Value>(it->second);
            if (pending && pending->first == key && got == pending->second) continue; // the write under way landed
            EXPECT_EQ(show(got), show(want))
                << "key " << key << " after run " << run << " (killed after " << delayMs << " ms)";
        }
        if (pending) {
            auto it = check.values.find(pending->first);
            if (it != check.values.end() && it->second == pending->second)
                ledger.settle(pending->first, pending->second);
            else
                ++lostInFlight; // the write under way did not finish: allowed, it never returned
        }
        const Progress now = progressOf(check.values);
        EXPECT_GE(now.unlocked, best.unlocked) << "after run " << run;
        EXPECT_GE(now.stars.size(), best.stars.size()) << "after run " << run;
        for (std::size_t i = 0; i < std::min(now.stars.size(), best.stars.size()); ++i)
            EXPECT_GE(now.stars[i], best.stars[i]) << "stars of level " << i + 1 << " after run " << run;
        // Coins go down only when the game spends them (a locomotive bought), never through a lost write.
        const bool spent =
            ledger.finished().count("TotalMoney") && ledger.finished().at("TotalMoney").number == now.coins;
        if (!spent) {
            EXPECT_GE(now.coins, best.coins) << "after run " << run;
        }
        best = now;
    }
    std::printf("kills: %ld, runs that ended by themselves: %ld, finished writes checked: %ld, writes cut off by a "
                "kill: %ld; progress at the end: coins=%lld unlocked=%lld\n",
                killed, ended, ledger.writes(), lostInFlight, best.coins, best.unlocked);
    EXPECT_EQ(killed, kills);
    EXPECT_GT(ledger.writes(), kills); // every run's own write at least, most of them finished
    fs::remove_all(dir);
}
