#include "platform/prefs/PrefStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/IntListCodec.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace ns {

namespace fs = std::filesystem;

namespace {

// Resets a statement and drops its bindings on every way out, so the next use starts clean.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

bool isDamageCode(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement that may return rows; the first column of the first row goes to firstValue.
int runPragma(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// True when the file has no prefs table yet or one with the columns we use.
bool hasOurLayout(sqlite3* db) {
    std::string count;
    if (runPragma(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &count) !=
            SQLITE_OK ||
        count == "0")
        return true;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// rename() that fails instead of replacing an existing target.
bool renameNoReplace(const fs::path& from, const fs::path& to, int& err) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
    // File systems without the flag: link + unlink also refuses to replace.
    if (link(from.c_str(), to.c_str()) != 0) {
        err = errno;
        return false;
    }
    unlink(from.c_str());
    return true;
}

// One whole line to standard error in one write(2) call, so a line a reader sees is complete.
void traceLine(const std::string& line) {
    const std::string out = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, out.data(), out.size());
}

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "kind INTEGER NOT NULL, "
                                     "value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

} // namespace

PrefStore::PrefStore(Log& log) : log_(log) {
    std::lock_guard lock(mutex_);
    openMemory();
}

PrefStore::~PrefStore() {
    std::lock_guard lock(mutex_);
    closeDb();
}

bool PrefStore::isPersistent() const {
    std::lock_guard lock(mutex_);
    return persistent_;
}

fs::path PrefStore::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::string PrefStore::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

void PrefStore::closeDb() {
    cache_.clear();
    revision_.fetch_add(1, std::memory_order_acq_rel);
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) {
        // The last connection checkpoints the write-ahead log into the file and removes it.
        if (sqlite3_close(db_) != SQLITE_OK) log_.error("Preference store did not close cleanly: " + lastError());
    }
    db_ = nullptr;
    persistent_ = false;
    trace_ = false;
    path_.clear();
}

bool PrefStore::prepareSchema(std::string& reason, bool& damaged) {
    damaged = false;
    int rc = runPragma(db_, kCreateTable, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) return true;
    reason = lastError();
    // A readable database whose prefs table has another layout is not a store of ours either.
    damaged = isDamageCode(rc) || (rc & 0xFF) == SQLITE_ERROR;
    return false;
}

bool PrefStore::openMemory() {
    closeDb();
    std::string reason;
    bool damaged = false;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        !prepareSchema(reason, damaged)) {
        // Only possible when out of memory; every call then logs and returns defaults.
        log_.error("Cannot start an in-memory preference store: " + lastError());
        closeDb();
        return false;
    }
    return true;
}

PrefStore::OpenResult PrefStore::openFile(const fs::path& file, std::string& reason) {
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        reason = "not a regular file";
        return OpenResult::Damaged;
    }
    auto fail = [&](int code) {
        reason = lastError();
        if (isDamageCode(code)) return OpenResult::Damaged;
        // Writable on disk, yet SQLite will not write it: a header with a file format version it cannot
        // write. Kept, it would leave the game on a store that forgets.
        if ((code & 0xFF) == SQLITE_READONLY && access(file.c_str(), W_OK) == 0) return OpenResult::Damaged;
        return OpenResult::Failed;
    };
    // An existing file is checked through a read-only connection first: a writable one may already reset
    // the write-ahead log of a damaged file, and what is set aside must be exactly what was there.
    if (fs::exists(file, ec)) {
        int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db_, 5000);
            std::string check;
            // The full check, not quick_check: only it sees rows out of key order, which read as missing keys
            // (coins read as 0, then written back over the player's balance). A store is a few pages; it
            // costs well under a millisecond.
            rc = runPragma(db_, "PRAGMA integrity_check", &check);
            if (rc == SQLITE_OK && check != "ok") {
                reason = "integrity check failed: " + check;
                return OpenResult::Damaged;
            }
            if (rc == SQLITE_OK && !hasOurLayout(db_)) {
                reason = "its prefs table has another layout";
                return OpenResult::Damaged;
            }
        }
        // A file SQLite opens but cannot read at all ("unsupported file format": a header from no version
        // of it) is no store either. Left in place it would keep the game on a store that forgets.
        if (isDamageCode(rc) || (rc & 0xFF) == SQLITE_ERROR) {
            reason = lastError();
            return OpenResult::Damaged;
        }
        // Other trouble (locks, permissions) shows again, with its reason, on the writable open below.
        closeDb();
    }

    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a second copy of the game) may hold a lock for a moment.
    sqlite3_busy_timeout(db_, 5000);

    std::string mode;
    rc = runPragma(db_, "PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal")
        log_.warning("Preference store " + file.string() + " runs in journal mode " + mode + " instead of wal");
    // FULL with WAL: every commit is flushed to the device before the write returns, so a finished write
    // survives a power cut too, not only the process dying. It costs one device flush a write (about
    // 0.25 ms here, see bench_prefs); the game writes a handful of keys per scene, so that is never felt.
    rc = runPragma(db_, "PRAGMA synchronous = FULL", nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    bool damaged = false;
    if (!prepareSchema(reason, damaged)) {
        if (damaged) return OpenResult::Damaged;
        return fail(sqlite3_extended_errcode(db_));
    }
    return OpenResult::Ok;
}

bool PrefStore::setAside(const fs::path& file, const std::string& reason) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path aside;
    int err = 0;
    for (int n = 1; n < 1000; ++n) {
        aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (renameNoReplace(file, aside, err)) break;
        if (err != EEXIST) {
            log_.error("Preference store " + file.string() + " is damaged (" + reason +
                       ") and cannot be moved aside: " + std::strerror(err));
            return false;
        }
        aside.clear();
    }
    if (aside.empty()) {
        log_.error("Preference store " + file.string() + " is damaged (" + reason + ") and no free name to move it to");
        return false;
    }
    // The log and journal belong to the damaged file; left behind, SQLite would replay them into the new one.
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::path side = file.string() + suffix;
        std::error_code ec;
        if (!fs::exists(side, ec)) continue;
        if (!renameNoReplace(side, aside.string() + suffix, err)) {
            log_.error("Cannot move " + side.string() + " aside: " + std::strerror(err));
            return false;
        }
    }
    std::error_code ec;
    fs::remove(file.string() + "-shm", ec); // an index SQLite rebuilds; holds no data
    log_.error("Preference store " + file.string() + " is damaged (" + reason + "); moved it to " + aside.string() +
               " and started a new store");
    return true;
}

bool PrefStore::open(const fs::path& file) {
    std::lock_guard lock(mutex_);
    closeDb();

    auto toMemory = [&](const std::string& why) {
        log_.error("Cannot use preference store " + file.string() + ": " + why + "; using an in-memory store");
        openMemory();
        return false;
    };

    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) return toMemory("cannot create directory " + file.parent_path().string() + ": " + ec.message());
    }

    std::string reason;
    OpenResult result = openFile(file, reason);
    if (result == OpenResult::Damaged) {
        closeDb();
        if (!setAside(file, reason)) return toMemory("the damaged file is still in place");
        result = openFile(file, reason);
    }
    if (result != OpenResult::Ok) {
        closeDb();
        return toMemory(reason);
    }
    path_ = file;
    persistent_ = true;
    const char* trace = std::getenv("NS_PREFS_TRACE");
    trace_ = trace && *trace && std::string_view(trace) != "0";
    return true;
}

bool PrefStore::write(std::string_view key, Kind kind, std::int64_t number, std::string_view text) {
    std::lock_guard lock(mutex_);
    // Counted before the outcome is known: a failed write also changes what the next read may find.
    struct Bump {
        std::atomic<std::uint64_t>& r;
        ~Bump() { r.fetch_add(1, std::memory_order_acq_rel); }
    } bump{revision_};
    if (!upsert_) return false;
    StatementUse use(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    if (kind == Kind::Int)
        sqlite3_bind_int64(upsert_, 3, number);
    else
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (trace_)
        traceLine("prefs: begin " + std::string(kind == Kind::Int ? "i " : "t ") + escaped(key) + "=" +
                  (kind == Kind::Int ? std::to_string(number) : escaped(text)));
    int rc = sqlite3_step(upsert_);
    if (trace_) traceLine(rc == SQLITE_DONE ? "prefs: end" : "prefs: failed");
    if (rc != SQLITE_DONE) {
        cache_.erase(std::string(key)); // the file decides on the next read
        log_.error("Preference write of " + std::string(key) + " failed: " + lastError());
        return false;
    }
    cache_[std::string(key)] =
        Cached{true, kind, kind == Kind::Int ? number : 0, kind == Kind::Text ? std::string(text) : std::string()};
    return true;
}

bool PrefStore::read(std::string_view key, Kind& kind, std::int64_t& number, std::string& text) const {
    std::lock_guard lock(mutex_);
    if (!select_) return false;
    std::string k(key);
    if (auto it = cache_.find(k); it != cache_.end()) {
        if (!it->second.present) return false;
        kind = it->second.kind;
        number = it->second.number;
        text = it->second.text;
        return true;
    }
    StatementUse use(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) {
        cache_.emplace(std::move(k), Cached{});
        return false;
    }
    if (rc != SQLITE_ROW) {
        log_.error("Preference read of " + std::string(key) + " failed: " + lastError());
        return false;
    }
    kind = sqlite3_column_int(select_, 0) == static_cast<int>(Kind::Int) ? Kind::Int : Kind::Text;
    if (kind == Kind::Int) {
        number = sqlite3_column_int64(select_, 1);
    } else {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select_, 1));
        text.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
    }
    cache_.emplace(std::move(k), Cached{true, kind, number, text});
    return true;
}

std::int32_t PrefStore::getInt(std::string_view key) const {
    Kind kind{};
    std::int64_t number = 0;
    std::string text;
    if (!read(key, kind, number, text) || kind != Kind::Int) return 0;
    return static_cast<std::int32_t>(number);
}

void PrefStore::setInt(std::string_view key, std::int32_t value) {
    write(key, Kind::Int, value, {});
}

std::string PrefStore::getString(std::string_view key) const {
    Kind kind{};
    std::int64_t number = 0;
    std::string text;
    if (!read(key, kind, number, text) || kind != Kind::Text) return {};
    return text;
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    write(key, Kind::Text, 0, value);
}

bool PrefStore::hasKey(std::string_view key) const {
    Kind kind{};
    std::int64_t number = 0;
    std::string text;
    return read(key, kind, number, text);
}

std::vector<std::int32_t> PrefStore::getIntList(std::string_view key) const {
    Kind kind{};
    std::int64_t number = 0;
    std::string text;
    if (!read(key, kind, number, text)) return {};
    // An integer key reads as the empty text, which is not a list.
    IntListCodec::Decoded decoded = IntListCodec::decode(kind == Kind::Text ? std::string_view(text) : "");
    switch (decoded.status) {
    case IntListCodec::Status::Ok:
        return std::move(decoded.values);
    case IntListCodec::Status::Corrupt:
        log_.error("Corrupt preference file for " + std::string(key));
        break;
    case IntListCodec::Status::WrongType:
        log_.error(std::string(key) + " is not a " + "Int32" + " array");
        break;
    }
    return {};
}

void PrefStore::setIntList(std::string_view key, const std::vector<std::int32_t>& values) {
    setString(key, IntListCodec::encode(values));
}

fs::path PrefStore::defaultPath() {
    // XDG asks that a relative value be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "nextstop" / "prefs.db";
    const char* home = std::getenv("HOME");
    fs::path homeDir;
    if (home && *home) {
        homeDir = home;
    } else {
        passwd pw{};
        passwd* found = nullptr;
        char buf[4096];
        if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) homeDir = found->pw_dir;
    }
    return homeDir / ".local" / "share" / "nextstop" / "prefs.db";
}

} // namespace ns
