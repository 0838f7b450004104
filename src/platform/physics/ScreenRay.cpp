/*
 * Turns a screen pixel into a picking ray by scaling its place in the viewport to a camera-space
 * direction at depth 1, then rotating that into the world.
 */
#include "platform/physics/ScreenRay.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

Ray screenPointToRay(const Vec3& position, const Quat& rotation, float verticalFovDeg, const Viewport& viewport,
                     float screenX, float screenY, float nearClip) {
    // The negated test also rejects NaN.
    if (!(verticalFovDeg > 0.f && verticalFovDeg < 180.f))
        throw std::invalid_argument("screenPointToRay: vertical field of view " + std::to_string(verticalFovDeg) +
                                    " is not between 0 and 180 degrees");
    if (!(viewport.width > 0.f && viewport.height > 0.f))
        throw std::invalid_argument("screenPointToRay: empty viewport " + std::to_string(viewport.width) + " x " +
                                    std::to_string(viewport.height));
    // Normalised device coordinates of the point inside the camera's viewport, -1..1.
    const float ndcX = (screenX - viewport.x) / viewport.width * 2.f - 1.f;
    const float ndcY = (screenY - viewport.y) / viewport.height * 2.f - 1.f;
    const float tanHalf = std::tan(verticalFovDeg * kDeg2Rad * 0.5f);
    const float aspect = viewport.width / viewport.height;
    // With a 90 degree field of view and a 200 x 100 viewport, the middle of the right edge gives
    // (2, 0, 1).
    const Vec3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, 1.f};
    const Vec3 dir = (rotation * local).normalized();
    // Start on the near plane: local z = nearClip.
    return Ray{position + rotation * (local * nearClip), dir};
}

} // namespace ns
