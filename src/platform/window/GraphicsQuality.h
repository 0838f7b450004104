// How much the renderer draws: `High` has sun shadows from a shadow map, multisampled edges and anisotropic
// texture filtering; `Low` keeps a software renderer on two cores at 60 frames a second with soft blob
// shadows under vehicles and people instead. Stored as the integer key "GraphicsQuality" (1 high, 0 low).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ns {

enum class GraphicsQuality { Low = 0, High = 1 };

class GraphicsQualities {
public:
    static constexpr const char* kPrefKey = "GraphicsQuality";

    static const char* name(GraphicsQuality q) { return q == GraphicsQuality::High ? "high" : "low"; }
    // "high" or "low"; anything else is empty.
    static std::optional<GraphicsQuality> parse(std::string_view text);
    // The stored integer: 1 high, 0 low; anything else is empty.
    static std::optional<GraphicsQuality> fromStored(int value);
    // High on a hardware renderer, low on a software one (GL_RENDERER names Mesa's as llvmpipe, softpipe
    // or "Software Rasterizer").
    static GraphicsQuality defaultFor(const std::string& glRenderer);
};

} // namespace ns
