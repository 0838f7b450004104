// A camera on a scene object: what part of the screen it draws into, in which order, and how world points
// map to the screen and back. It looks along its object's +Z with +Y up; X is to the right on screen.
// Screen points are pixels from the bottom-left corner of the screen; viewport points are 0..1 across this
// camera's own viewport rectangle. The renderer draws the enabled cameras in depth order (allCameras).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Ray.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Screen.h"
#include "platform/render/Vec2.h"

#include <vector>

namespace ns {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
    NS_COMPONENT(Camera)
public:
    // Draw order: lower depth first, so a higher depth draws on top.
    float depth = 0.f;
    // The part of the screen drawn into, 0..1 from the bottom-left corner.
    Rect rect{0.f, 0.f, 1.f, 1.f};
    // Vertical field of view in degrees (perspective), in (0, 180).
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    // Half the vertical extent seen, in metres (orthographic).
    float orthographicSize = 5.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

    // The viewport rectangle in pixels.
    Rect pixelRect(const Screen& screen) const;
    Rect pixelRect() const { return pixelRect(Screen::of(engine())); }
    // Width over height of the pixel rectangle.
    float aspect(const Screen& screen) const;

    // x, y: 0..1 across the viewport; z: distance in front of the camera along its forward axis (negative
    // behind it, where x and y are not meaningful).
    Vec3 worldToViewportPoint(const Vec3& world, const Screen& screen) const;
    // The same for many points, the camera's pose and view taken once: `out` gets one point per point.
    void worldToViewportPoints(const std::vector<Vec3>& world, const Screen& screen, std::vector<Vec3>& out) const;
    // x, y: pixels; z as above.
    Vec3 worldToScreenPoint(const Vec3& world, const Screen& screen) const;
    Vec3 worldToScreenPoint(const Vec3& world) const { return worldToScreenPoint(world, Screen::of(engine())); }
    // The world point at viewport (x, y), z metres in front of the camera.
    Vec3 viewportToWorldPoint(const Vec3& viewport, const Screen& screen) const;
    Vec3 screenToWorldPoint(const Vec3& screenPoint, const Screen& screen) const;
    Vec2 screenToViewportPoint(const Vec2& screenPoint, const Screen& screen) const;
    Vec2 viewportToScreenPoint(const Vec2& viewport, const Screen& screen) const;

    // The ray from the near plane through a screen point (pixels), for picking with the physics ray cast.
    Ray screenPointToRay(const Vec2& screenPoint, const Screen& screen) const;
    Ray screenPointToRay(const Vec2& screenPoint) const { return screenPointToRay(screenPoint, Screen::of(engine())); }

    // The enabled cameras on active objects, lowest depth first (ties: creation order).
    static std::vector<Camera*> allCameras(const Engine& engine);
    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main(const Engine& engine);

    // Joins and leaves the engine's RenderRegistry.
    void onEnable() override;
    void onDisable() override;

private:
    // Throws std::invalid_argument naming the camera's object when the projection cannot be computed.
    void checkProjection(const Screen& screen) const;
    // Half extents of the view at one metre (perspective) or absolute (orthographic).
    Vec2 halfExtent(const Screen& screen) const;
};

} // namespace ns
