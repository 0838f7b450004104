// The loading screen: a progress bar, a tip line and a train running along the bottom of the screen.
#pragma once

namespace ns {

class Engine;

class LoadingBuilder {
public:
    static constexpr const char* kScene = "Loading";
    static void build(Engine& engine);
};

} // namespace ns
