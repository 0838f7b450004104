#include "frontend/ScreenFollow.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ns {

void ScreenFollow::lateUpdate() {
    place();
}

void ScreenFollow::place() {
    GameObject* target = followed.get();
    Camera* cam = Camera::main(engine());
    auto* rt = getComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!target || !cam || !canvas) return;
    const Screen& screen = Screen::of(engine());
    const Vec3 p = cam->worldToScreenPoint(target->transform().position(), screen);
    // An overlay canvas: one world unit is one pixel once it is refreshed for this screen.
    canvas->refresh(screen);
    const float s = canvas->scaleFactor(screen);
    transform().setPosition({p.x + offset.x * s, p.y + offset.y * s, 0.f});
    // Children carry the pictures; the element itself is only a place, so it can hide them by its scale.
    transform().setLocalScale(p.z > 0.f ? Vec3::one() : Vec3{0.f, 0.f, 0.f});
}

} // namespace ns
