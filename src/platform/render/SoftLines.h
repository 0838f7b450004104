// Meshes of soft lines: polylines the windowed renderer draws a set width in metres, but never narrower
// than a pixel, their edges faded over the pixels they partly cover. Laid over thin long shapes (rails) or
// standing in for them (wires) by a MeshRenderer with `softLines` set, they keep those shapes' edges
// smooth and the shapes whole into the distance, where they are narrower than a pixel and would break up
// into dashes.
//
// Each point of a line is two vertices, one per side: the position is the point, the normal the way on to
// the next point (not a surface normal), the uv the tilt of the surface the line is lit as (radians about
// the way on from facing as nearly up as the line allows) and the half width, signed by side.
#pragma once

#include "platform/core/Vec3.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace ns {

class SoftLines {
public:
    // Adds the polyline through `points` (in the mesh's frame), `halfWidth` (> 0) metres either side of it,
    // in colour `color`, lit as a surface turned `tilt` radians about it from facing up: a rail's top faces
    // up and takes the snow, a wire is lit from the side. Points that repeat the one before are skipped; a
    // line with fewer than two distinct points, or no width, adds nothing.
    static void add(Mesh& mesh, const std::vector<Vec3>& points, float halfWidth, const Color& color, float tilt = 0.f);
    static constexpr float kSideways = 1.5707964f;
    // Spans longer than this are split into equal ones.
    static constexpr float kMaxSpan = 2.5f;
};

} // namespace ns
