// One integer key of the preference store, read again only when the store has changed since the last
// read: what a component that needs a stored value every frame holds instead of reading the store.
#pragma once

#include "platform/prefs/PrefStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ns {

class PrefIntWatch {
public:
    explicit PrefIntWatch(std::string key) : key_(std::move(key)) {}

    std::int32_t get(const PrefStore& store) {
        const std::uint64_t now = store.revision();
        if (now != seen_) {
            value_ = store.getInt(key_);
            seen_ = now;
        }
        return value_;
    }
    const std::string& key() const { return key_; }

private:
    std::string key_;
    std::uint64_t seen_ = 0; // revisions start at 1
    std::int32_t value_ = 0;
};

} // namespace ns
