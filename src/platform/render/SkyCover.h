// Which rows of the sky's screen grid a perspective camera can see sky in, when the scene lays a flat ground
// (RenderSettings::Ground) under everything: below them the ground is met before the far plane, so nothing
// there can be left uncovered for the sky to fill.
#pragma once

#include "platform/core/Vec3.h"
#include "platform/render/RenderSettings.h"

namespace ns {

class SkyCover {
public:
    // The camera: where it is, its axes, the tangents of its half angles of view and its far plane.
    struct View {
        Vec3 position, right, up, forward;
        float tanX = 0.f, tanY = 0.f;
        float farPlane = 1000.f;
        int heightPx = 1; // of its viewport, for the margin of a few pixels kept along the ground's far edge
    };
    // Rows [first, first + count) of `rows` (numbered from the bottom of the viewport); `all`: the ground
    // does not cover what the camera sees (none declared, an orthographic camera, the camera under the
    // ground or near its edge), so every row is drawn and tested against what the scene drew.
    struct Rows {
        int first = 0;
        int count = 0;
        bool all = true;
    };

    static Rows visibleRows(const RenderSettings::Ground& ground, const View& view, int rows);
};

} // namespace ns
