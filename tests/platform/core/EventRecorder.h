// Test helper: a component that writes each lifecycle call and message into a shared list, so a test
// can compare the order of what happened with the order the runtime promises.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace nstest {

using Events = std::vector<std::string>;

class Recorder : public ns::Component {
    NS_MESSAGES(Recorder, NS_MSG(Ping), NS_MSG_ARG(Set, bool), NS_MSG(Tick))
public:
    Recorder(std::shared_ptr<Events> events, std::string label)
        : events_(std::move(events)), label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Ping() { note("Ping"); }
    void Set(bool on) { note(on ? "Set(true)" : "Set(false)"); }
    void Tick() { note("Tick"); }

    void note(const std::string& what) { events_->push_back(label_ + "." + what); }
    const std::string& label() const { return label_; }

private:
    std::shared_ptr<Events> events_;
    std::string label_;
};

inline std::shared_ptr<Events> newEvents() {
    return std::make_shared<Events>();
}

// Events with a given suffix only, e.g. only(".update").
inline Events only(const Events& all, const std::string& suffix) {
    Events out;
    for (const auto& e : all)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

} // namespace nstest
