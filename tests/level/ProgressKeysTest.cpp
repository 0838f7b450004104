#include "level/ProgressKeys.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ns {
namespace {

struct Store {
    Log log;
    PrefStore prefs{log};
    ProgressKeys keys{prefs, log};

    bool logged(const std::string& key) const { return log.contains("\"" + key + "\""); }
};

using Stored = std::variant<std::monostate, int, std::string>;

void put(PrefStore& prefs, const std::string& key, const Stored& v) {
    if (auto* i = std::get_if<int>(&v)) prefs.setInt(key, *i);
    if (auto* t = std::get_if<std::string>(&v)) prefs.setString(key, *t);
}

// Each number key: what is stored, what the screens get, and what the store holds afterwards (nothing: the
// key stays missing). A repair is logged with the key; a sound value is not.
TEST(ProgressKeys, NumberKeysGiveSaneValuesAndRepairTheStore) {
    struct Case {
        const char* key;
        Stored stored;
        int read;
        std::optional<int> after;
        bool logged;
    };
    const Case cases[] = {
        {"LevelsUnlocked", {}, 0, std::nullopt, false},
        {"LevelsUnlocked", 1, 1, 1, false},
        {"LevelsUnlocked", 21, 21, 21, false},
        {"LevelsUnlocked", 0, 1, 1, true},
        {"LevelsUnlocked", -5, 1, 1, true},
        {"LevelsUnlocked", 500, 21, 21, true},
        {"LevelsUnlocked", std::string("seven"), 1, 1, true},
        {"TotalMoney", {}, 0, std::nullopt, false},
        {"TotalMoney", 1500, 1500, 1500, false},
        {"TotalMoney", -20, 0, 0, true},
        {"TotalMoney", std::string("lots"), 0, 0, true},
        {"SelTrain", {}, 1, std::nullopt, false},
        {"SelTrain", 6, 6, 6, false},
        {"SelTrain", 0, 1, 1, true},
        {"SelTrain", 7, 1, 1, true},
        {"SelTrain", -1, 1, 1, true},
        {"SelTrain", std::string("3"), 1, 1, true},
    };
    for (const Case& c : cases) {
        Store s;
        put(s.prefs, c.key, c.stored);
        const std::string key = c.key;
        const int got = key == "LevelsUnlocked" ? s.keys.levelsUnlocked()
                        : key == "TotalMoney"   ? s.keys.totalMoney()
                                                : s.keys.selTrain();
        SCOPED_TRACE(key + " case read " + std::to_string(c.read));
        EXPECT_EQ(got, c.read);
        EXPECT_EQ(s.prefs.hasKey(key), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(s.prefs.getInt(key), *c.after);
            EXPECT_EQ(s.prefs.getString(key), "");
        }
        EXPECT_EQ(s.logged(key), c.logged);
    }
}

// One ownership test serves the garage's display and its continue button: a damaged non-zero is owned.
TEST(ProgressKeys, TrainOwnershipIsOneTestForEveryReader) {
    struct Case {
        Stored stored;
        bool owned;
        std::optional<int> after;
    };
    const Case cases[] = {{{}, false, std::nullopt},    {0, false, 0}, {1, true, 1}, {2, true, 1}, {-3, true, 1},
                          {std::string("yes"), true, 1}};
    for (const Case& c : cases) {
        Store s;
        put(s.prefs, "TrainStatus2", c.stored);
        EXPECT_EQ(s.keys.trainOwned(2), c.owned);
        EXPECT_EQ(s.keys.trainOwned(2), c.owned) << "the repaired store reads the same";
        if (c.after) {
            EXPECT_EQ(s.prefs.getInt("TrainStatus2"), *c.after);
        }
    }
    Store s;
    EXPECT_FALSE(s.keys.trainOwned(0));
    EXPECT_FALSE(s.keys.trainOwned(7));
}

TEST(ProgressKeys, StarListIsFiftyEntriesOfZeroToThreeAndWrittenBackWhenRepaired) {
    {
        Store s; // missing: 50 zeros written, as the map does on a first visit
        EXPECT_EQ(s.keys.starsSaved(), std::vector<std::int32_t>(50, 0));
        EXPECT_EQ(s.prefs.getString("StarsSaved"), "AQ" + std::string(266, 'A'));
    }
    {
        Store s; // short, with counts out of range
        s.prefs.setIntList("StarsSaved", {3, 2, 9, -1});
        std::vector<std::int32_t> want(50, 0);
        want[0] = 3, want[1] = 2, want[2] = 3;
        EXPECT_EQ(s.keys.starsSaved(), want);
        EXPECT_EQ(s.prefs.getIntList("StarsSaved"), want);
        EXPECT_TRUE(s.logged("StarsSaved"));
    }
    {
        Store s; // not a list at all, or an integer where the list belongs
        s.prefs.setString("StarsSaved", "%%%");
        EXPECT_EQ(s.keys.starsSaved(), std::vector<std::int32_t>(50, 0));
        EXPECT_EQ(s.prefs.getIntList("StarsSaved").size(), 50u);
        s.prefs.setInt("StarsSaved", 4);
        EXPECT_EQ(s.keys.starsSaved(), std::vector<std::int32_t>(50, 0));
        EXPECT_EQ(s.prefs.getIntList("StarsSaved").size(), 50u);
    }
    {
        Store s; // a sound list is read as it is and not rewritten
        std::vector<std::int32_t> good(50, 1);
        good[49] = 3;
        s.prefs.setIntList("StarsSaved", good);
        const std::string before = s.prefs.getString("StarsSaved");
        EXPECT_EQ(s.keys.starsSaved(), good);
        EXPECT_EQ(s.prefs.getString("StarsSaved"), before);
        EXPECT_FALSE(s.logged("StarsSaved"));
    }
}

} // namespace
} // namespace ns
