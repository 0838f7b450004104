// Rays from a camera through a point of the screen, for picking objects under a finger.
#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Ray.h"

namespace ns {

// Pixel rectangle a camera draws into, origin at the bottom-left corner of the screen.
struct Viewport {
    float x = 0.f, y = 0.f, width = 1.f, height = 1.f;
};

// The ray from a perspective camera at `position` looking along rotation * +Z (up rotation * +Y), with
// vertical field of view `verticalFovDeg`, through screen point (screenX, screenY) in pixels measured from
// the bottom-left corner of the screen. The aspect ratio is the viewport's. The ray starts on the near
// plane (`nearClip` metres ahead). Throws std::invalid_argument for a fov outside (0, 180) or an empty
// viewport.
Ray screenPointToRay(const Vec3& position, const Quat& rotation, float verticalFovDeg, const Viewport& viewport,
                     float screenX, float screenY, float nearClip = 0.3f);

} // namespace ns
