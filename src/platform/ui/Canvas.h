// The root of a UI tree. A screen-space canvas covers the whole screen: drawn over everything (overlay), or
// placed in front of a camera (camera space, planeDistance metres ahead, filling its view). A world-space
// canvas sits where its Transform puts it and is seen through its camera. The scaler maps a reference
// resolution (1280 x 800 by default) to the screen: the canvas is screen size / scaleFactor units big, so a
// layout made for the reference fits any screen. Canvases draw in order (see drawOrderLess); later ones are
// on top.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/render/Screen.h"
#include "platform/render/Vec2.h"

#include <vector>

namespace ns {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
    NS_COMPONENT(Canvas)
    NS_REFS(Canvas, NS_REF(worldCamera))
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Camera space and world space: the camera that shows the canvas. Camera space without one draws as an
    // overlay; world space without one uses the main camera.
    Ref<Camera> worldCamera;
    float planeDistance = 100.f;
    // Among canvases of the same kind, higher draws later (on top).
    int sortingOrder = 0;

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.f, 800.f};
    // 0: scale with the width, 1: with the height, between: a blend (in log space, so halves balance).
    float matchWidthOrHeight = 0.f;
    // ConstantPixelSize: the fixed factor.
    float constantScaleFactor = 1.f;

    float scaleFactor(const Screen& screen) const;
    // The canvas's size in canvas units (screen space: screen size / scaleFactor).
    Vec2 size(const Screen& screen) const;
    bool isRootCanvas() const;
    // Camera space or world space with a camera to go through; nullptr: the canvas maps straight to pixels.
    Camera* eventCamera() const;

    // Puts a root screen-space canvas's Transform where the screen is (overlay: world units are pixels;
    // camera space: in front of its camera). Layout queries call it, so it is never stale.
    void refresh(const Screen& screen);
    // World point on this canvas -> screen pixels (z: distance from the camera, 0 for an overlay).
    Vec3 worldToScreenPoint(const Vec3& world, const Screen& screen) const;

    // Draw order of two root canvases: camera-space and world-space ones by their camera's depth, then by
    // sortingOrder; overlays after all of them, by sortingOrder.
    static bool drawOrderLess(const Canvas& a, const Canvas& b);
    // The enabled root canvases on active objects, in draw order (ties: creation order).
    static std::vector<Canvas*> rootCanvases(const Engine& engine);

    // Tell the event system its list of canvases is out of date.
    void onEnable() override;
    void onDisable() override;
};

} // namespace ns
