/*
 * Exercises the preference store against real SQLite files: what survives a reopen, how wrong
 * kinds and bad lists read, and what happens to files it cannot use. File tests get a temporary
 * directory and a log from the fixture, open a store there, and often close it and open another to
 * prove that values came from disk. An unusable file is moved aside with its contents kept and a
 * new store takes its place; if the location itself cannot be used, the store works from memory.
 * Remaining tests cover a store that was never opened and the choice of the default path.
 */
#include "platform/prefs/PrefStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/Base64.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ns {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as it is, which the comparisons of damaged files depend on. A file
// that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier content. The stream closes on return, so a store opened next sees all the
// bytes.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lists what the store has moved aside, files and directories alike. The "-wal" companions are
// skipped so that the count equals the number of databases set aside. Directory iteration has no
// fixed order, hence the sort.
std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Every test gets its own directory, removed afterwards. Stores opened through openStore() all
// write to the one log_, so tests clear it when only later lines matter.
class PrefStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, which afterwards
        // holds the real directory name.
        std::string tmpl = (fs::temp_directory_path() / "nextstop-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = dir_ / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Opens whatever path_ holds at the time, so a test may change path_ first. Success is
    // expected even when an unusable file had to be set aside; only the fallback to memory returns
    // false.
    std::unique_ptr<PrefStore> openStore() {
        auto store = std::make_unique<PrefStore>(log_);
        EXPECT_TRUE(store->open(path_));
        return store;
    }

    // Matches the level and the whole line, not a fragment.
    bool logged(Log::Level level, const std::string& text) const {
        for (const auto& line : log_.lines())
            if (line.level == level && line.text == text) return true;
        return false;
    }

    fs::path dir_;
    fs::path path_;
    Log log_;
};

TEST_F(PrefStoreFile, IntsTextsAndListsSurviveCloseAndReopen) {
    const std::pair<const char*, std::int32_t> ints[] = {
        {"TotalMoney", 1234}, {"zero", 0}, {"minusOne", -1}, {"min", INT32_MIN}, {"max", INT32_MAX}};
    const std::pair<const char*, std::string> texts[] = {{"IsgameStarted", "true"},
                                                         {"empty", ""},
                                                         {"PlayDate", "12/23/2024 9:30:00 AM"},
                                                         {"utf8", "Gr\xc3\xbc\xc3\x9f dich \xe2\x9c\x93"},
                                                         {"nul", std::string("a\0b", 3)}};
    // Includes both ends of the 32-bit range, so a lost sign or a narrowed element would show.
    const std::vector<std::int32_t> stars = {3, 2, 0, INT32_MIN, INT32_MAX};
    {
        // The inner block destroys the store, so the reads further down come from the file and not
        // from memory.
        auto store = openStore();
        for (auto [k, v] : ints)
            store->setInt(k, v);
        for (const auto& [k, v] : texts)
            store->setString(k, v);
        store->setIntList("StarsSaved", stars);
        store->setInt("TotalMoney", 1500); // replaces
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("TotalMoney"), 1500);
    for (auto [k, v] : ints) {
        // TotalMoney was overwritten with 1500 after the table was written, so its entry of 1234
        // no longer applies.
        if (std::string(k) != "TotalMoney") {
            EXPECT_EQ(store->getInt(k), v) << k;
        }
    }
    for (const auto& [k, v] : texts) {
        EXPECT_EQ(store->getString(k), v) << k;
        EXPECT_TRUE(store->hasKey(k)) << k;
    }
    EXPECT_EQ(store->getIntList("StarsSaved"), stars);
    EXPECT_TRUE(log_.lines().empty());
}

// A key that was never written is an ordinary case, unlike a stored value that cannot be read as a
// list, which logs an error.
TEST_F(PrefStoreFile, MissingKeysReadDefaultsWithoutLogging) {
    auto store = openStore();
    for (std::string key : {"LevelsUnlocked", "TotalMoney", "SelTrain", "TrainStatus1", "TrainStatus6"}) {
        EXPECT_EQ(store->getInt(key), 0) << key;
        EXPECT_FALSE(store->hasKey(key)) << key;
    }
    EXPECT_EQ(store->getString("PlayDate"), "");
    EXPECT_TRUE(store->getIntList("StarsSaved").empty());
    EXPECT_TRUE(log_.lines().empty());
}

// Neither letter case nor blanks at either end are folded: "Rate" and "rate" hold separate values.
TEST_F(PrefStoreFile, KeysAreExactAndCaseSensitive) {
    auto store = openStore();
    store->setString("IsgameStarted", "true");
    for (std::string other : {"isgamestarted", "IsGameStarted", "ISGAMESTARTED", "IsgameStarted ", " IsgameStarted"})
        EXPECT_FALSE(store->hasKey(other)) << other;
    store->setInt("Rate", 1);
    store->setInt("rate", 2);
    EXPECT_EQ(store->getInt("Rate"), 1);
    EXPECT_EQ(store->getInt("rate"), 2);
}

// If the key were pasted into the statement text, its quote would end the literal and the rest
// would run as SQL. The second key shows that the table still works afterwards.
TEST_F(PrefStoreFile, KeysWithQuotesAreDataNotSql) {
    auto store = openStore();
    const std::string key = "x'); DROP TABLE prefs; --";
    store->setString(key, "it's \"quoted\"");
    store->setInt("after", 5);
    EXPECT_EQ(store->getString(key), "it's \"quoted\"");
    EXPECT_EQ(store->getInt("after"), 5);
    EXPECT_TRUE(log_.lines().empty());
}

// Writing a key replaces its kind along with its value. The text "7" is not converted, so an
// integer read gives 0, and a mismatch is not logged.
TEST_F(PrefStoreFile, AKeyHoldsOneKindAndTheOtherKindReadsAsDefault) {
    auto store = openStore();
    store->setInt("SelTrain", 3);
    EXPECT_EQ(store->getString("SelTrain"), "");
    store->setString("SelTrain", "7");
    EXPECT_EQ(store->getInt("SelTrain"), 0);
    EXPECT_EQ(store->getString("SelTrain"), "7");
    EXPECT_TRUE(store->hasKey("SelTrain"));
    EXPECT_TRUE(log_.lines().empty());
}

// A list has no kind of its own: getString returns the same Base64 text that getIntList decodes.
TEST_F(PrefStoreFile, IntListIsStoredAsItsBase64Text) {
    auto store = openStore();
    store->setIntList("StarsSaved", std::vector<std::int32_t>(50, 0));
    EXPECT_EQ(store->getString("StarsSaved"), "AQ" + std::string(266, 'A'));
    EXPECT_EQ(store->getIntList("StarsSaved"), std::vector<std::int32_t>(50, 0));
}

TEST_F(PrefStoreFile, StoredListTextsReadAsTheListOrLogAndReadEmpty) {
    auto block = [](std::vector<std::uint8_t> b) { return Base64::encode(b); };
    // 202 bytes leave 201 after the tag, which is no whole number of elements. 201 bytes leave
    // 200, so that block passes the length test and fails on its tag of 3.
    std::vector<std::uint8_t> b202(202, 0), b201(201, 0);
    b202[0] = 1;
    b201[0] = 3;
    struct Case {
        const char* what;
        std::optional<std::string> text; // nullopt: an integer is stored under the key
        std::vector<std::int32_t> list;
        const char* logLine; // nullptr: nothing logged
    };
    const Case cases[] = {
        {"three entries", block({1, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}), {3, 2, 0}, nullptr},
        {"202 bytes", block(b202), {}, "Corrupt preference file for StarsSaved"},
        {"tag 3", block(b201), {}, "StarsSaved is not a Int32 array"},
        {"not Base64", std::string("three stars"), {}, "Corrupt preference file for StarsSaved"},
        {"empty text", std::string(), {}, "Corrupt preference file for StarsSaved"},
        {"an integer", std::nullopt, {}, "Corrupt preference file for StarsSaved"},
    };
    auto store = openStore();
    for (const auto& c : cases) {
        // Cleared for each case, so the check for exactly one line does not count errors from
        // earlier cases.
        log_.clear();
        if (c.text)
            store->setString("StarsSaved", *c.text);
        else
            store->setInt("StarsSaved", 3);
        EXPECT_EQ(store->getIntList("StarsSaved"), c.list) << c.what;
        if (c.logLine) {
            EXPECT_TRUE(logged(Log::Level::Error, c.logLine)) << c.what;
            EXPECT_EQ(log_.lines().size(), 1u) << c.what;
        } else {
            EXPECT_TRUE(log_.lines().empty()) << c.what;
        }
    }
}

// A child process writes and ends without closing the store; the parent must then find both
// values. A set call therefore has to finish its write before it returns, not leave it for the
// destructor.
TEST_F(PrefStoreFile, FinishedWriteSurvivesAProcessThatDiesWithoutClosing) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log log;
        auto* store = new PrefStore(log); // never destroyed: the process dies with the store open
        if (!store->open(path_)) _exit(2);
        store->setInt("TotalMoney", 4242);
        store->setIntList("StarsSaved", {1, 2, 3});
        // _exit skips destructors and exit handlers. It also keeps the child from returning into
        // the test framework, where TearDown would delete the directory the parent still needs.
        _exit(0);
    }
    int status = 0;
    // The parent waits for the child before opening the file. An exit status of 2 would mean that
    // the child could not open its store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto store = openStore();
    EXPECT_EQ(store->getInt("TotalMoney"), 4242);
    EXPECT_EQ(store->getIntList("StarsSaved"), (std::vector<std::int32_t>{1, 2, 3}));
}

// Reads the table through plain SQLite while the store is still open, which works only if the
// write is already committed. It also fixes the layout: an integer is stored with kind 0 and its
// number in value.
TEST_F(PrefStoreFile, WriteIsVisibleToAnotherConnectionBeforeTheStoreCloses) {
    auto store = openStore();
    store->setInt("LevelsUnlocked", 21);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = 'LevelsUnlocked'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 21);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PrefStoreFile, GarbageFileIsSetAsideWithItsBytesAndANewStoreWorks) {
    const std::string garbage = "this is not a database, just some bytes \x01\x02\x03";
    writeFile(path_, garbage);
    // SQLite finds a write-ahead log by its name beside the database, so an old one must move away
    // together with its file and not be left next to the new database.
    writeFile(path_.string() + "-wal", "stale log bytes");
    {
        auto store = openStore();
        EXPECT_TRUE(store->isPersistent());
        store->setInt("TotalMoney", 77);
    }
    auto aside = asideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), garbage);
    EXPECT_EQ(readFile(aside[0].string() + "-wal"), "stale log bytes");
    // The log has to name the original path, the new place and the cause, so that the file can be
    // found again.
    EXPECT_TRUE(log_.contains(path_.string()));
    EXPECT_TRUE(log_.contains(aside[0].string()));
    EXPECT_TRUE(log_.contains("not a database"));

    // The second open must accept the replacement file quietly and find the value written to it.
    log_.clear();
    auto store = openStore();
    EXPECT_EQ(store->getInt("TotalMoney"), 77);
    EXPECT_TRUE(log_.lines().empty());
}

// Each kind of damage is applied to a freshly filled database. The store must notice it on
// opening, move the file aside byte for byte, and start empty and writable.
TEST_F(PrefStoreFile, DamagedDatabaseIsSetAsideNeverOverwritten) {
    struct Damage {
        const char* what;
        void (*apply)(std::string& bytes);
    };
    const Damage damages[] = {
        {"truncated", [](std::string& b) { b.resize(b.size() / 2); }},
        {"pages overwritten",
         [](std::string& b) {
             // Leaves the first 4096 bytes alone, so the header still looks like a database and
             // the damage lies deeper. After that, one byte in every 997 is overwritten with a
             // value that varies with its position.
             for (std::size_t i = 4096; i < b.size(); i += 997)
                 b[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
         }},
        // A schema format number no SQLite knows ("unsupported file format"): found by the store fuzzer,
        // it once left the game on an in-memory store, forgetting the session's progress.
        // Keys out of order (found by the store fuzzer): a quick check passes such a file, and the keys it
        // can no longer find would read as missing, then be written over.
        {"a key out of order",
         [](std::string& b) {
             // Finds the entry by its key followed directly by its value; "key10" cannot match,
             // since a digit follows there. Changing the 1 turns "key1" into "keyz", which sorts
             // after its neighbours while still sitting in the old place.
             auto at = b.find("key1" + std::string(40, 'v'));
             ASSERT_NE(at, std::string::npos);
             b[at + 3] = 'z';
         }},
        // File format versions SQLite cannot write (found by the store fuzzer): it opened them read-only,
        // and every write of the session failed.
        {"unknown format versions", [](std::string& b) { b.replace(18, 2, std::string("\x11\x01", 2)); }},
        {"unknown write version", [](std::string& b) { b[19] = 3; }},
        {"unknown schema format", [](std::string& b) { b.replace(44, 4, std::string("\x00\x00\x00\x05", 4)); }},
    };
    for (const auto& d : damages) {
        // Starts each round from an empty directory, so exactly one file set aside is expected
        // every time.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            auto store = openStore();
            // 600 entries make the file larger than four blocks of 4096 bytes, as checked below,
            // so there is enough behind the first block to damage.
            for (int i = 0; i < 600; ++i)
                store->setString("key" + std::to_string(i), std::string(40, 'v'));
        }
        std::string bytes = readFile(path_);
        ASSERT_GT(bytes.size(), 4u * 4096) << d.what;
        d.apply(bytes);
        writeFile(path_, bytes);
        log_.clear();

        auto store = openStore();
        auto aside = asideFiles(dir_);
        ASSERT_EQ(aside.size(), 1u) << d.what;
        EXPECT_TRUE(readFile(aside[0]) == bytes) << d.what; // binary: no dump on failure
        EXPECT_TRUE(log_.contains("is damaged")) << d.what;
        // Nothing is carried over from the damaged file: an entry written before the damage is
        // missing from the new store.
        EXPECT_FALSE(store->hasKey("key1")) << d.what;
        store->setInt("TotalMoney", 5);
        EXPECT_EQ(store->getInt("TotalMoney"), 5) << d.what;
    }
}

// Two things that are not damaged but still cannot serve as the store: a valid SQLite file whose
// prefs table has other columns, and a directory standing at the path itself.
TEST_F(PrefStoreFile, ADatabaseOfAnotherLayoutOrADirectoryIsSetAside) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string foreign = readFile(path_);
    // The temporary store is destroyed at the end of the statement, so the file is closed before
    // the directory is examined.
    openStore()->setInt("TotalMoney", 1);
    auto aside = asideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == foreign); // binary: no dump on failure
    EXPECT_EQ(openStore()->getInt("TotalMoney"), 1);

    fs::remove_all(dir_);
    // Creates path_ itself as a directory. It is moved as a whole, so the file inside must turn up
    // under the new name.
    fs::create_directories(path_);
    writeFile(path_ / "inside", "kept");
    log_.clear();
    openStore()->setInt("TotalMoney", 2);
    aside = asideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0] / "inside"), "kept");
    EXPECT_TRUE(log_.contains("not a regular file"));
    EXPECT_EQ(openStore()->getInt("TotalMoney"), 2);
}

// Both files are set aside in quick succession, so their names must differ even then. The contents
// are sorted before comparing, because the names need not reveal which came first.
TEST_F(PrefStoreFile, ASecondAsideFileDoesNotReplaceTheFirst) {
    writeFile(path_, "first garbage");
    openStore();
    writeFile(path_, "second garbage");
    openStore();
    auto aside = asideFiles(dir_);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {readFile(aside[0]), readFile(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PrefStoreFile, MissingDirectoriesAreCreated) {
    path_ = dir_ / "a" / "b" / "prefs.db";
    auto store = openStore();
    EXPECT_TRUE(store->isPersistent());
    store->setInt("SelTrain", 2);
    EXPECT_TRUE(fs::is_regular_file(path_));
}

// A regular file stands where a parent directory is needed, so the path cannot be created. open()
// returns false, which is why openStore() is not used here, but the store still accepts and
// returns values.
TEST_F(PrefStoreFile, UnusableDirectoryFallsBackToMemoryWithAnError) {
    writeFile(dir_ / "blocker", "a file where a directory should be");
    path_ = dir_ / "blocker" / "nextstop" / "prefs.db";
    PrefStore store(log_);
    EXPECT_FALSE(store.open(path_));
    EXPECT_FALSE(store.isPersistent());
    // The failure gives a single error line that holds both the path and the word "in-memory", and
    // the blocking file is left as it was.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, Log::Level::Error);
    EXPECT_NE(log_.lines()[0].text.find(path_.string()), std::string::npos);
    EXPECT_NE(log_.lines()[0].text.find("in-memory"), std::string::npos);
    store.setInt("TotalMoney", 9);
    EXPECT_EQ(store.getInt("TotalMoney"), 9);
    EXPECT_EQ(readFile(dir_ / "blocker"), "a file where a directory should be");
}

// Two threads share one store, each writing 150 keys under its own prefix. All 300 must be there
// after a reopen, with nothing logged.
TEST_F(PrefStoreFile, WritesFromTwoThreadsAllLand) {
    constexpr int kPerThread = 150;
    {
        auto store = openStore();
        auto writer = [&store](const std::string& prefix) {
            for (int i = 0; i < kPerThread; ++i) {
                store->setInt(prefix + std::to_string(i), i);
                // Both threads write this key, but adding 0 keeps it at 0 in whatever order they
                // run, so a read and a write that interleave cannot change the outcome.
                store->setInt("TotalMoney", store->getInt("TotalMoney") + 0); // interleaved reads
            }
        };
        std::thread a(writer, "a");
        std::thread b(writer, "b");
        // Both threads must have ended before the block closes the store they hold by reference.
        a.join();
        b.join();
    }
    auto store = openStore();
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_EQ(store->getInt(prefix + std::to_string(i)), i);
    EXPECT_TRUE(log_.lines().empty());
}

// Without open() the store already works from memory, lists included, and reports itself as not
// persistent.
TEST(PrefStore, WorksInMemoryBeforeOpen) {
    Log log;
    PrefStore store(log);
    EXPECT_FALSE(store.isPersistent());
    store.setIntList("StarsSaved", {1, 2});
    EXPECT_EQ(store.getIntList("StarsSaved"), (std::vector<std::int32_t>{1, 2}));
}

// Saves an environment variable and puts it back on destruction, so changes made by a test do not
// reach later tests in the same process. The name is kept as a pointer and must outlive the
// object, as a string literal does.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name) {
        // Copies the value, since a later setenv may invalidate the pointer from getenv. An empty
        // optional means the variable was not set, which differs from being set to an empty
        // string.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~EnvVar() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Null removes the variable; an empty string sets it to empty.
    void set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty or relative, it is
// ignored and the path is built from HOME with .local/share.
TEST(PrefStore, DefaultPathFollowsXdgDataHomeThenHome) {
    EnvVar xdg("XDG_DATA_HOME");
    EnvVar home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/nextstop/prefs.db"},
        {nullptr, "/home/me", "/home/me/.local/share/nextstop/prefs.db"},
        {"", "/home/me", "/home/me/.local/share/nextstop/prefs.db"},
        {"relative/dir", "/home/me", "/home/me/.local/share/nextstop/prefs.db"},
    };
    for (const auto& c : cases) {
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(PrefStore::defaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

} // namespace
} // namespace ns
