// The colours of the game's world, in one place so every model draws from the same set: soft greens and
// earth tones for the land, warm stone and brick for buildings, a few strong colours kept for trains,
// signals and road cars so they read at a glance against the land.
#pragma once

#include "platform/render/Color.h"

#include <array>

namespace ns {

struct ArtPalette {
    // Land.
    static constexpr Color grass{0.42f, 0.62f, 0.30f};
    static constexpr Color grassDark{0.33f, 0.52f, 0.25f};
    static constexpr Color meadow{0.52f, 0.68f, 0.34f};
    static constexpr Color hill{0.38f, 0.55f, 0.32f};
    static constexpr Color hillFar{0.45f, 0.58f, 0.50f};
    static constexpr Color rock{0.55f, 0.53f, 0.50f};
    static constexpr Color snowCap{0.94f, 0.95f, 0.97f};
    static constexpr Color snowGround{0.90f, 0.92f, 0.96f};
    static constexpr Color snowShade{0.80f, 0.84f, 0.90f};
    static constexpr Color soil{0.46f, 0.36f, 0.25f};
    // Track.
    static constexpr Color ballast{0.50f, 0.47f, 0.44f};
    static constexpr Color ballastSide{0.42f, 0.39f, 0.36f};
    static constexpr Color sleeper{0.36f, 0.27f, 0.20f};
    static constexpr Color rail{0.62f, 0.62f, 0.64f};
    static constexpr Color railSide{0.40f, 0.33f, 0.28f};
    // Trees.
    static constexpr Color trunk{0.40f, 0.28f, 0.18f};
    static constexpr Color pine{0.18f, 0.42f, 0.24f};
    static constexpr Color pineLight{0.24f, 0.50f, 0.27f};
    static constexpr Color leaf{0.36f, 0.58f, 0.22f};
    static constexpr Color leafAutumn{0.78f, 0.55f, 0.20f};
    // Buildings and platforms.
    static constexpr Color concrete{0.74f, 0.72f, 0.68f};
    static constexpr Color platformEdge{0.95f, 0.85f, 0.25f};
    static constexpr Color brick{0.66f, 0.36f, 0.27f};
    static constexpr Color plaster{0.92f, 0.87f, 0.76f};
    static constexpr Color roofTile{0.55f, 0.24f, 0.20f};
    static constexpr Color roofSlate{0.33f, 0.35f, 0.40f};
    static constexpr Color canopy{0.30f, 0.45f, 0.52f};
    static constexpr Color steel{0.45f, 0.47f, 0.50f};
    static constexpr Color window{0.20f, 0.26f, 0.34f};
    static constexpr Color windowLit{0.95f, 0.85f, 0.55f};
    static constexpr Color boardBlue{0.12f, 0.24f, 0.52f};
    static constexpr Color boardWhite{0.97f, 0.97f, 0.95f};
    // Road and crossings.
    static constexpr Color asphalt{0.25f, 0.25f, 0.27f};
    static constexpr Color roadLine{0.93f, 0.93f, 0.90f};
    static constexpr Color gateRed{0.85f, 0.12f, 0.10f};
    static constexpr Color gateWhite{0.96f, 0.96f, 0.96f};
    // Signals.
    static constexpr Color mast{0.30f, 0.31f, 0.33f};
    static constexpr Color lampRed{1.00f, 0.12f, 0.08f};
    static constexpr Color lampGreen{0.15f, 1.00f, 0.35f};
    static constexpr Color lampDark{0.08f, 0.08f, 0.09f};
    static constexpr Color signBack{0.10f, 0.10f, 0.11f};
    // Vehicles.
    static constexpr Color tyre{0.10f, 0.10f, 0.11f};
    static constexpr Color wheelSteel{0.30f, 0.30f, 0.32f};
    static constexpr Color wheelRim{0.75f, 0.72f, 0.66f};
    static constexpr Color underframe{0.16f, 0.16f, 0.17f};
    static constexpr Color glass{0.16f, 0.22f, 0.30f};
    static constexpr Color headlamp{1.00f, 0.97f, 0.80f};
    static constexpr Color tailLamp{0.90f, 0.10f, 0.08f};
    static constexpr Color buffer{0.22f, 0.22f, 0.24f};
    static constexpr Color warning{0.98f, 0.80f, 0.10f};
    static constexpr Color black{0.09f, 0.09f, 0.10f};
    static constexpr std::array<Color, 6> carPaint{{{0.80f, 0.15f, 0.15f},
                                                    {0.15f, 0.35f, 0.75f},
                                                    {0.95f, 0.95f, 0.93f},
                                                    {0.95f, 0.70f, 0.15f},
                                                    {0.20f, 0.55f, 0.35f},
                                                    {0.35f, 0.35f, 0.38f}}};
    // People.
    static constexpr std::array<Color, 4> skin{
        {{0.96f, 0.80f, 0.66f}, {0.85f, 0.64f, 0.48f}, {0.62f, 0.44f, 0.31f}, {0.42f, 0.29f, 0.20f}}};
    static constexpr std::array<Color, 6> shirt{{{0.85f, 0.25f, 0.25f},
                                                 {0.25f, 0.45f, 0.80f},
                                                 {0.95f, 0.80f, 0.25f},
                                                 {0.30f, 0.65f, 0.40f},
                                                 {0.90f, 0.90f, 0.88f},
                                                 {0.60f, 0.35f, 0.65f}}};
    static constexpr std::array<Color, 4> trousers{
        {{0.18f, 0.22f, 0.35f}, {0.25f, 0.25f, 0.27f}, {0.45f, 0.38f, 0.28f}, {0.15f, 0.15f, 0.16f}}};
    static constexpr std::array<Color, 4> hair{
        {{0.15f, 0.10f, 0.07f}, {0.45f, 0.30f, 0.15f}, {0.85f, 0.72f, 0.40f}, {0.55f, 0.55f, 0.55f}}};

    // A colour darkened (f < 1) or lightened toward white (f > 1), alpha kept.
    static constexpr Color shade(const Color& c, float f) {
        if (f <= 1.f) return {c.r * f, c.g * f, c.b * f, c.a};
        const float t = f - 1.f;
        return {c.r + (1.f - c.r) * t, c.g + (1.f - c.g) * t, c.b + (1.f - c.b) * t, c.a};
    }
};

} // namespace ns
