// What an ad load asks for: a default request, optionally marked for test devices.
#pragma once

#include <string>
#include <vector>

namespace ns {

struct AdRequest {
    std::vector<std::string> testDevices;
    bool isTest() const { return !testDevices.empty(); }
};

} // namespace ns
