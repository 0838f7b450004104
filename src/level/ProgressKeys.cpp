/*
 * Reads the player's saved progress and repairs it on the way. The number keys go through
 * checkedInt() with their own range, missing value and repair value, while starsSaved() treats a
 * whole list in a similar way. The methods are const but may write to the store: a bad value is
 * replaced there, so the next read finds a valid one and does not log it again.
 */
#include "level/ProgressKeys.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"

#include <algorithm>
#include <limits>

namespace ns {

ProgressKeys::ProgressKeys(Engine& engine) : store_(PrefsSystem::of(engine)), log_(engine.log()) {}

ProgressKeys::ProgressKeys(PrefStore& store, Log& log) : store_(store), log_(log) {}

int ProgressKeys::checkedInt(std::string_view key, int lo, int hi, int missing, int repair) const {
    if (!store_.hasKey(key)) return missing;
    // An integer key reads as the empty text; a text key reads as 0.
    const std::string text = store_.getString(key);
    const int value = store_.getInt(key);
    // The text check comes before the range check: a text reads as 0, which for TotalMoney would
    // pass as a valid number.
    if (!text.empty()) {
        log_.warning("stored \"" + std::string(key) + "\" holds the text \"" + text.substr(0, 40) +
                     "\" where a number belongs; set to " + std::to_string(repair));
        store_.setInt(key, repair);
        return repair;
    }
    if (value < lo || value > hi) {
        log_.warning("stored \"" + std::string(key) + "\" is " + std::to_string(value) + ", outside " +
                     std::to_string(lo) + ".." + std::to_string(hi) + "; set to " + std::to_string(repair));
        store_.setInt(key, repair);
        return repair;
    }
    return value;
}

int ProgressKeys::levelsUnlocked() const {
    // A count above the top means every level was completed at some point: taking levels away from the
    // player is the worse guess, so that one is lowered to the top rather than reset.
    if (store_.hasKey("LevelsUnlocked") && store_.getString("LevelsUnlocked").empty() &&
        store_.getInt("LevelsUnlocked") > kMaxUnlocked)
        return checkedInt("LevelsUnlocked", 1, kMaxUnlocked, 0, kMaxUnlocked);
    // A missing key gives 0 and is not written; a text, zero or a negative number becomes 1. A
    // count such as 25 was already lowered to 21 above.
    return checkedInt("LevelsUnlocked", 1, kMaxUnlocked, 0, 1);
}

int ProgressKeys::totalMoney() const {
    return checkedInt("TotalMoney", 0, std::numeric_limits<int>::max(), 0, 0);
}

int ProgressKeys::selTrain() const {
    return checkedInt("SelTrain", 1, kTrains, 1, 1);
}

int ProgressKeys::drivenTrain() const {
    return store_.hasKey("IsgameStarted") ? selTrain() : 1;
}

bool ProgressKeys::trainOwned(int number) const {
    // Returning first keeps a number such as 7 from reading or repairing a key for a locomotive
    // outside the range.
    if (number < 1 || number > kTrains) return false;
    return checkedInt(trainStatusKey(number), 0, 1, 0, 1) == 1;
}

std::vector<std::int32_t> ProgressKeys::starsSaved() const {
    const bool present = store_.hasKey("StarsSaved");
    std::vector<std::int32_t> stars = store_.getIntList("StarsSaved");
    // A missing list counts as changed from the start, so it is stored as 50 zeros, without the
    // warning a short list gets.
    bool changed = !present;
    if (present && stars.size() < std::size_t(kStarEntries)) {
        log_.warning("stored \"StarsSaved\" has " + std::to_string(stars.size()) + " entries; padded to " +
                     std::to_string(kStarEntries) + " with zeros");
        changed = true;
    }
    if (stars.size() < std::size_t(kStarEntries)) stars.resize(std::size_t(kStarEntries), 0);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // A count of 7 becomes 3 and -2 becomes 0, each logged with its position.
        const std::int32_t s = std::clamp<std::int32_t>(stars[i], 0, kMaxStars);
        if (s == stars[i]) continue;
        log_.warning("stored \"StarsSaved\" entry " + std::to_string(i) + " is " + std::to_string(stars[i]) +
                     "; set to " + std::to_string(s));
        stars[i] = s;
        changed = true;
    }
    if (changed) store_.setIntList("StarsSaved", stars);
    return stars;
}

} // namespace ns
