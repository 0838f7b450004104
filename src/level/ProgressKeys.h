// The player's progress keys as the screens between levels read them. Every read gives a value the screens
// can use as an index: a key that holds a text where a number belongs, a number out of its range, or a star
// list that is short, damaged or holds counts outside 0..3 is put right in the store and logged with its
// key, so one bad write never turns into an overrun on a later screen.
//
// Missing keys read as the store's defaults would (0), except where noted; the screens that write a key
// the first time they find it missing still do so themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Engine;
class Log;
class PrefStore;

class ProgressKeys {
public:
    static constexpr int kLevels = 20;
    // Completing the last level while it is the highest unlocked stores one more.
    static constexpr int kMaxUnlocked = kLevels + 1;
    static constexpr int kTrains = 6;
    static constexpr int kStarEntries = 50;
    static constexpr int kMaxStars = 3;

    explicit ProgressKeys(Engine& engine);
    ProgressKeys(PrefStore& store, Log& log);

    // "LevelsUnlocked": 0 when missing; <= 0 or a text repaired to 1, above 21 repaired to 21.
    int levelsUnlocked() const;
    // "TotalMoney": 0 when missing; a negative number or a text repaired to 0.
    int totalMoney() const;
    // "SelTrain": 1 when missing (not written); outside 1..6 or a text repaired to 1.
    int selTrain() const;
    // The locomotive a level drives: selTrain() once "IsgameStarted" is written, else 1 (the tutorial's
    // and a new player's first locomotive).
    int drivenTrain() const;
    // "TrainStatus" + number: owned when it holds 1. Any other non-zero value (or a text) is a damaged
    // "owned" and is repaired to 1, so the screen that shows ownership and the one that acts on it agree.
    // Locomotive numbers outside 1..6 are never owned.
    bool trainOwned(int number) const;
    // "StarsSaved": always kStarEntries entries, each 0..3. A missing, unreadable or short list is padded
    // with zeros, counts outside 0..3 are clamped, and the result is written back when it differs.
    std::vector<std::int32_t> starsSaved() const;

    // The general form: the integer under `key`, `missing` when absent. A text, or a number outside
    // lo..hi, is replaced by `repair` in the store and logged.
    int checkedInt(std::string_view key, int lo, int hi, int missing, int repair) const;

    static std::string trainStatusKey(int number) { return "TrainStatus" + std::to_string(number); }

private:
    PrefStore& store_;
    Log& log_;
};

} // namespace ns
