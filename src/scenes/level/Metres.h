// A distance as the level loaders write it in their error messages: one decimal and the unit, "12.5 m".
#pragma once

#include <sstream>
#include <string>

namespace ns {

inline std::string metres(float v) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << v << " m";
    return s.str();
}

} // namespace ns
