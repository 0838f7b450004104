/*
 * Maps a text, a stored number or a GL renderer name to a quality level. The first two give
 * nothing for unknown input, leaving the fallback to the caller.
 */
#include "platform/window/GraphicsQuality.h"

#include <algorithm>
#include <cctype>

namespace ns {

std::optional<GraphicsQuality> GraphicsQualities::parse(std::string_view text) {
    if (text == "high") return GraphicsQuality::High;
    if (text == "low") return GraphicsQuality::Low;
    return std::nullopt;
}

std::optional<GraphicsQuality> GraphicsQualities::fromStored(int value) {
    if (value == 1) return GraphicsQuality::High;
    if (value == 0) return GraphicsQuality::Low;
    return std::nullopt;
}

GraphicsQuality GraphicsQualities::defaultFor(const std::string& glRenderer) {
    std::string r = glRenderer;
    // The names below are lower case. The unsigned char parameter matters because std::tolower is
    // undefined for negative values.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // These renderers draw on the CPU, hence low quality.
    for (const char* soft : {"llvmpipe", "softpipe", "software", "swrast", "lavapipe"})
        if (r.find(soft) != std::string::npos) return GraphicsQuality::Low;
    return GraphicsQuality::High;
}

} // namespace ns
