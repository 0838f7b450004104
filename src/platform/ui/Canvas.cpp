/*
 * Works out a canvas's scale and size from the screen or its camera's view, and places root
 * screen-space canvases in the world to match. The scale factor turns pixels into canvas units,
 * size divides by it, and refresh uses both to set position, rotation and scale. Enabled canvases
 * are listed in the UiRegistry, from which rootCanvases returns the roots in drawing order. The
 * choice of event camera decides both how points map to the screen and which canvases count as
 * overlays.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

float Canvas::scaleFactor(const Screen& screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        // The negated test also rejects NaN, which would otherwise spread into every size.
        if (!(constantScaleFactor > 0.f))
            throw std::invalid_argument("Canvas on \"" + gameObject().name() + "\": constantScaleFactor " +
                                        std::to_string(constantScaleFactor) + " is not positive");
        return constantScaleFactor;
    }
    if (!(referenceResolution.x > 0.f && referenceResolution.y > 0.f))
        throw std::invalid_argument("Canvas on \"" + gameObject().name() + "\": referenceResolution " +
                                    std::to_string(referenceResolution.x) + " x " +
                                    std::to_string(referenceResolution.y) + " is not positive");
    Vec2 s = screen.size();
    // Without a camera the whole screen is measured, as for an overlay.
    Camera* cam = renderMode == CanvasRenderMode::ScreenSpaceCamera ? worldCamera : nullptr;
    if (cam) s = cam->pixelRect(screen).size();
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    float logW = std::log2(s.x / referenceResolution.x);
    float logH = std::log2(s.y / referenceResolution.y);
    // Blending logarithms treats doubling and halving alike. For a reference of 800 x 600 on a
    // 1600 x 600 screen the logs are 1 and 0: match 0 gives 2, match 1 gives 1, and 0.5 gives
    // about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::size(const Screen& screen) const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        // In world space the size is authored on the RectTransform and does not depend on the
        // screen.
        const auto* rt = getComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vec2::zero();
    }
    Vec2 s = screen.size();
    if (renderMode == CanvasRenderMode::ScreenSpaceCamera && worldCamera) s = worldCamera->pixelRect(screen).size();
    return s / scaleFactor(screen);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::eventCamera() const {
    switch (renderMode) {
    case CanvasRenderMode::ScreenSpaceOverlay:
        return nullptr;
    // May be null; the canvas then behaves as an overlay, here and in refresh.
    case CanvasRenderMode::ScreenSpaceCamera:
        return worldCamera;
    case CanvasRenderMode::WorldSpace:
        if (Camera* c = worldCamera) return c;
        return Camera::main(engine());
    }
    return nullptr;
}

void Canvas::refresh(const Screen& screen) {
    // World-space and nested canvases keep the transform they were given.
    if (renderMode == CanvasRenderMode::WorldSpace || !isRootCanvas()) return;
    // The position set below is the centre, so the pivot has to be there too.
    if (auto* rt = getComponent<RectTransform>()) rt->pivot = Vec2::half();
    Transform& t = transform();
    Vec2 sz = size(screen);
    if (renderMode == CanvasRenderMode::ScreenSpaceCamera && worldCamera) {
        const Camera& cam = *worldCamera;
        Rect px = cam.pixelRect(screen);
        float d = planeDistance;
        // The canvas fills the camera's view at planeDistance.
        Vec3 centre = cam.screenToWorldPoint({px.x + px.width * 0.5f, px.y + px.height * 0.5f, d}, screen);
        float worldHeight =
            cam.orthographic ? 2.f * cam.orthographicSize : 2.f * d * std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
        // At distance 10 with a 90 degree field of view the view is 20 units high; a canvas 1000
        // units high gets k = 0.02. A canvas without height keeps scale 1.
        float k = sz.y > 0.f ? worldHeight / sz.y : 1.f;
        t.setPosition(centre);
        t.setRotation(cam.transform().rotation());
        t.setLocalScale({k, k, k});
        return;
    }
    // Overlay: one world unit is one pixel, the canvas's centre at the screen's centre.
    float s = scaleFactor(screen);
    t.setPosition({screen.width() * 0.5f, screen.height() * 0.5f, 0.f});
    t.setRotation(Quat::identity());
    t.setLocalScale({s, s, s});
}

Vec3 Canvas::worldToScreenPoint(const Vec3& world, const Screen& screen) const {
    if (Camera* cam = eventCamera()) return cam->worldToScreenPoint(world, screen);
    // Overlay canvases are laid out with one world unit per pixel, so world x and y already are
    // screen coordinates.
    return {world.x, world.y, 0.f};
}

bool Canvas::drawOrderLess(const Canvas& a, const Canvas& b) {
    bool ao = a.eventCamera() == nullptr, bo = b.eventCamera() == nullptr;
    if (ao != bo) return !ao; // overlays last
    // Camera depth comes before sortingOrder, so a high sortingOrder cannot lift a canvas above
    // one whose camera has a greater depth.
    if (!ao) {
        float da = a.eventCamera()->depth, db = b.eventCamera()->depth;
        if (da != db) return da < db;
    }
    return a.sortingOrder < b.sortingOrder;
}

std::vector<Canvas*> Canvas::rootCanvases(const Engine& engine) {
    std::vector<Canvas*> out;
    if (const UiRegistry* r = UiRegistry::find(engine))
        for (Canvas* c : r->canvases.items())
            if (c->isRootCanvas()) out.push_back(c);
    // A stable sort keeps canvases that compare equal in registry order, so their drawing order
    // does not flicker.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return drawOrderLess(*a, *b); });
    return out;
}

void Canvas::onEnable() {
    UiRegistry::of(engine()).canvases.add(*this);
    if (auto* events = engine().system<EventSystem>()) events->canvasesChanged();
}

void Canvas::onDisable() {
    // Both systems are looked up and tested, so disabling still works when either is absent.
    if (auto* r = engine().system<UiRegistry>()) r->canvases.remove(*this);
    if (auto* events = engine().system<EventSystem>()) events->canvasesChanged();
}

} // namespace ns
