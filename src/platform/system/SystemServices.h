// What the game asks of the operating system: to end the application, and to open a web link with the
// system's browser. A link must be an http or https address without spaces or control characters; anything
// else is refused and logged. The link is handed to the desktop's opener as one argument of a new process,
// never through a shell, so no text in it can become a command.
//
// Headless runs and tests install their own opener (setOpener) and see the links instead of a browser.
#pragma once

#include "platform/core/System.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Engine;

class SystemServices : public System {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // This engine's SystemServices; a std::logic_error naming it when the game set-up did not install one.
    static SystemServices& of(Engine& engine);

    // The application is asked to end; the main loop reads quitRequested() after each frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens the link if it is a safe http(s) address; false (and a log line) when refused or it failed.
    bool openUrl(Engine& engine, std::string_view url);
    void setOpener(Opener opener) { opener_ = std::move(opener); }
    // Every link handed to the opener, in order.
    const std::vector<std::string>& openedUrls() const { return opened_; }

    static bool isSafeUrl(std::string_view url);
    // Starts the desktop's opener ("xdg-open") with the link as its only argument; does not wait for it.
    static bool openWithDesktop(const std::string& url);

private:
    bool quitRequested_ = false;
    Opener opener_ = &SystemServices::openWithDesktop;
    std::vector<std::string> opened_;
};

} // namespace ns
