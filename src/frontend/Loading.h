// The loading screen's destination: every sender sets LevelToGO just before it loads "Loading", and the
// loading screen opens that scene when its bar is full. It keeps its last value for the rest of the run.
#pragma once

#include <string>

namespace ns {

class Loading {
public:
    static std::string LevelToGO;
};

} // namespace ns
