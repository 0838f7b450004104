// The HUD turn strip: a thumb dragged sideways inside it. While a finger is on the strip, every touch on the
// left half of the screen moves the thumb, and a thumb more than 5 pixels right of its rest point asks for
// the right branch, more than 5 left for the left one. Lifting the finger clears the request; the thumb then
// glides back to rest.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/render/Rect.h"
#include "platform/render/Vec2.h"
#include "platform/ui/PointerHandler.h"

namespace ns {

class TrainController;

class Canvas;

class TurnSlider : public Component, public PointerHandler {
    NS_COMPONENT(TurnSlider)
    NS_REFS(TurnSlider, NS_REF(Thumb), NS_REF(canvas))
public:
    static float OutputValue;

    // The thumb image's object.
    Ref<GameObject> Thumb;
    Ref<Canvas> canvas;
    // The thumb's rest position (world; on an overlay canvas world units are pixels).
    Vec3 initPos;
    bool Dragging = false;
    // The strip's screen rectangle, y measured from the top of the screen.
    Rect MyRect;
    Vec3 pos;

    TurnSlider() = default;
    TurnSlider(const TurnSlider&) = default;

    void start() override;
    void update() override;

    unsigned pointerEvents() const override { return kDown | kUp; }
    void onPointerDown(const PointerEvent&) override { OnPointerDown(); }
    void onPointerUp(const PointerEvent&) override { OnPointerUp(); }
    void OnPointerDown();
    void OnPointerUp();

    // How far the thumb must leave its rest point, in pixels, before it asks for a branch.
    static constexpr float kDeadZone = 5.f;

private:
    static void request(TrainController& c, int direction);
    // The strip's rectangle and the thumb's rest point on the screen as it is now.
    void measure();

    // The thumb's laid-out place, and the screen size the measures were taken on: a window that changes size
    // moves the strip, so the rest point and the rectangle are taken again (the thumb put back at rest).
    Vec2 thumbAnchored_;
    int measuredWidth_ = 0, measuredHeight_ = 0;
};

} // namespace ns
