// Shapes the models share that MeshBuilder's primitives do not give directly: convex outlines drawn in a
// side view (z, y) or a plan view (x, z) and extruded across, so a nose, a roof slope or a tapered front is
// one call; outlines may be given in either winding.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Vec2.h"

#include <vector>

namespace ns {

class MeshBuilder;
struct Vec3;

class ArtShapes {
public:
    // An outline of (z, y) points extruded `width` along X, centred on x = `x`.
    static void side(MeshBuilder& b, std::vector<Vec2> zy, float x, float width, const Color& color);
    // An outline of (x, z) points extruded from y0 up to y1.
    static void plan(MeshBuilder& b, std::vector<Vec2> xz, float y0, float y1, const Color& color);
    // The part of a convex outline with first coordinate between lo and hi.
    static std::vector<Vec2> clip(const std::vector<Vec2>& outline, float lo, float hi);
    // A thin slab from a to b (centre line), `thickness` across and `width` along X.
    static void beam(MeshBuilder& b, const Vec3& a, const Vec3& c, float width, float thickness, const Color& color);
};

} // namespace ns
