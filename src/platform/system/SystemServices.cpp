#include "platform/system/SystemServices.h"

#include "platform/core/Engine.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace ns {

SystemServices& SystemServices::of(Engine& engine) {
    return engine.installed<SystemServices>("SystemServices");
}

bool SystemServices::isSafeUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool SystemServices::openWithDesktop(const std::string& url) {
    // posix_spawnp runs the program directly with its argument vector: no shell sees the link.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener hands the link on and ends; it is reaped off the main loop so the game never waits on it.
    std::thread([pid] {
        int status = 0;
        (void)waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool SystemServices::openUrl(Engine& engine, std::string_view url) {
    if (!isSafeUrl(url)) {
        engine.log().error("not opening \"" + std::string(url.substr(0, 200)) +
                           "\": only http and https links without spaces are opened");
        return false;
    }
    const std::string link(url);
    opened_.push_back(link);
    engine.log().info("opening " + link);
    if (!opener_ || !opener_(link)) {
        engine.log().warning("could not open " + link + " with the system");
        return false;
    }
    return true;
}

} // namespace ns
