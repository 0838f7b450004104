// The platform log. Lines are kept so tests (and the headless runner) can read what was logged;
// writes may come from any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string_view text) { write(Level::Info, text); }
    void warning(std::string_view text) { write(Level::Warning, text); }
    void error(std::string_view text) { write(Level::Error, text); }
    void write(Level level, std::string_view text);

    // Echo lines to standard error at or above this level (off by default).
    void setEcho(bool on, Level minLevel = Level::Warning);

    std::vector<Line> lines() const;
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear();

    // Keep at most this many lines; older ones are dropped so a long run cannot grow without bound.
    static constexpr std::size_t kMaxLines = 10000;

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    bool echo_ = false;
    Level echoLevel_ = Level::Warning;
};

} // namespace ns
