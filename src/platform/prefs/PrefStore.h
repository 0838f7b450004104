// The persistent preference store: text keys holding 32-bit integers or texts, plus integer lists stored
// as text, on one SQLite file. Every write is committed and flushed before it returns (write-ahead log,
// synchronous FULL). Safe to call from several threads: one connection behind a mutex.
//
// A key holds one kind at a time; writing the other kind replaces it. Reading an integer from a key that
// holds a text (or a text from an integer key) gives the default, 0 or "", the same as a missing key, and
// logs nothing: the reader asked for a kind the key does not hold. hasKey() is true for either kind.
//
// NS_PREFS_TRACE=1 in the environment makes a store opened on a file tell standard error about every write:
// "prefs: begin i KEY=123" (or "t KEY=text", with \\ and \n escaped) before it, "prefs: end" once it is
// committed, "prefs: failed" when it is not. A test that kills the game can then tell which writes finished.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ns {

class Log;

class PrefStore {
public:
    // Starts with an empty in-memory store so every call is valid before open().
    explicit PrefStore(Log& log);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens or creates the store file, creating its directory when missing. A file that is damaged or not
    // a database is moved aside (never overwritten) and a new store is started in its place. Returns false
    // when the file could not be used at all; the reason is logged and the store runs in memory.
    bool open(const std::filesystem::path& path);

    bool isPersistent() const;
    std::filesystem::path path() const; // empty while in memory

    std::int32_t getInt(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    std::string getString(std::string_view key) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

    // Integer lists stored as text; a stored value that is not a well-formed list is logged and read as
    // the empty list.
    std::vector<std::int32_t> getIntList(std::string_view key) const;
    void setIntList(std::string_view key, const std::vector<std::int32_t>& values);

    // Grows with every write and every open, so a reader can keep a value until the store changes
    // (PrefIntWatch) instead of asking for it every frame.
    std::uint64_t revision() const { return revision_.load(std::memory_order_acquire); }

    // $XDG_DATA_HOME/nextstop/prefs.db, else $HOME/.local/share/nextstop/prefs.db.
    static std::filesystem::path defaultPath();

private:
    enum class Kind : int { Int = 0, Text = 1 };
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult openFile(const std::filesystem::path& file, std::string& reason);
    bool openMemory();
    bool prepareSchema(std::string& reason, bool& damaged);
    bool setAside(const std::filesystem::path& file, const std::string& reason);
    void closeDb();
    std::string lastError() const;

    bool write(std::string_view key, Kind kind, std::int64_t number, std::string_view text);
    // Reads the key's kind and value under the lock. Returns false when the key is missing.
    bool read(std::string_view key, Kind& kind, std::int64_t& number, std::string& text) const;

    Log& log_;
    mutable std::mutex mutex_;
    // What each key read or written so far holds (or that it is missing), so the keys the game reads every
    // frame cost no query. Only this object writes the file while it is open, so the copy stays true.
    struct Cached {
        bool present = false;
        Kind kind = Kind::Int;
        std::int64_t number = 0;
        std::string text;
    };
    mutable std::unordered_map<std::string, Cached> cache_;
    std::atomic<std::uint64_t> revision_{1};
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path path_;
    bool persistent_ = false;
    bool trace_ = false;
};

} // namespace ns
