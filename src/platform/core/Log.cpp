/*
 * Keeps log lines in memory and can echo them to standard error; each access to the lines or echo
 * settings holds one mutex, and readers get copies or counts.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace ns {

namespace {
const char* levelName(Log::Level l) {
    switch (l) {
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::write(Level level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // At 10000 lines the oldest 5000 go in one erase, leaving 5001 after the push, so the costly
    // shift comes once per 5000 writes.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.push_back({level, std::string(text)});
    // A string_view need not end in a null, so its size is passed as the precision.
    if (echo_ && level >= echoLevel_)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void Log::setEcho(bool on, Level minLevel) {
    std::lock_guard lock(mutex_);
    echo_ = on;
    echoLevel_ = minLevel;
}

std::vector<Log::Line> Log::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Must not lock here: count() takes the mutex, which is not recursive.
bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

std::size_t Log::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace ns
