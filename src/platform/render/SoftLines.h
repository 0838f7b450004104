// Meshes of soft lines: polylines the windowed renderer draws a set width in metres, but never narrower
// than a pixel, their edges faded over the pixels they partly cover. Laid over the tops of thin long shapes
// (rails) by a MeshRenderer with `softLines` set, they smooth those shapes' edges and keep them whole into
// the distance, where the shape itself is narrower than a pixel and breaks up into dashes.
//
// Each point of a line is two vertices, one per side: the position is the point, the normal the way on to
// the next point (not a surface normal: a line is lit as a surface facing up across it), the uv the side
// (-1 or 1) and the half width.
#pragma once

#include "platform/core/Vec3.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace ns {

class SoftLines {
public:
    // Adds the polyline through `points` (in the mesh's frame), `halfWidth` metres either side of it, in
    // colour `color`. Points that repeat the one before are skipped; a line with fewer than two distinct
    // points adds nothing.
    static void add(Mesh& mesh, const std::vector<Vec3>& points, float halfWidth, const Color& color);
    // Spans longer than this are split into equal ones.
    static constexpr float kMaxSpan = 2.5f;
};

} // namespace ns
