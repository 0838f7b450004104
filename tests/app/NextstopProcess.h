// Runs the real nextstop binary and reads what it prints, for tests that play the game headless.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace nstest {

struct ProcessRun {
    int exitCode = -1;
    std::string out; // stdout and stderr

    std::string lastLine() const {
        auto end = out.find_last_not_of('\n');
        if (end == std::string::npos) return {};
        auto start = out.rfind('\n', end);
        start = start == std::string::npos ? 0 : start + 1;
        return out.substr(start, end - start + 1);
    }
    // A field of the final "result:" line ("scene", "xp", ...), or "" when it is not there.
    std::string field(const std::string& name) const {
        const std::string line = lastLine();
        const std::string key = " " + name + "=";
        auto at = line.find(key);
        if (at == std::string::npos) return {};
        at += key.size();
        return line.substr(at, line.find(' ', at) - at);
    }
    int intField(const std::string& name) const { return std::stoi(field(name)); }
};

// Runs a shell command line, stdout and stderr together.
inline ProcessRun runCommand(const std::string& commandLine) {
    ProcessRun r;
    std::string cmd = commandLine + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline ProcessRun runNextstop(const std::string& args) {
    return runCommand(std::string(NS_NEXTSTOP) + " " + args);
}

} // namespace nstest
