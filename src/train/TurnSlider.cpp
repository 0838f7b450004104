/*
 * Turns a thumb dragged along a strip into left or right turn requests. start and measure record
 * the strip's screen rectangle and the thumb's rest position, OnPointerDown and OnPointerUp
 * bracket a drag, and update moves the thumb and sends requests during it, then eases the thumb
 * home. The rest position depends on the screen size, so update measures again when that changes,
 * though not in the middle of a drag.
 */
#include "train/TurnSlider.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "train/DriverInput.h"

#include <algorithm>

namespace ns {

float TurnSlider::OutputValue = 0.f;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("TurnSlider", [] { TurnSlider::OutputValue = 0.f; });

void TurnSlider::start() {
    OutputValue = 0.f;
    if (GameObject* thumb = Thumb.get())
        if (auto* rt = thumb->getComponent<RectTransform>()) thumbAnchored_ = rt->anchoredPosition();
    measure();
}

void TurnSlider::measure() {
    if (!canvas) {
        if (auto* rt = getComponent<RectTransform>()) canvas = rt->canvas();
    }
    const Screen& screen = Screen::of(engine());
    // Stored ahead of the early return below, so a strip without a RectTransform logs its error
    // once per size change and not every frame.
    measuredWidth_ = screen.width();
    measuredHeight_ = screen.height();
    const auto* rt = getComponent<RectTransform>();
    if (!rt) {
        engine().log().error("TurnSlider on \"" + gameObject().name() + "\": the strip has no RectTransform");
        return;
    }
    const auto corners = rt->worldCorners();
    // Top-left and bottom-right corners on the screen, heights flipped to count from the top.
    auto toScreen = [&](const Vec3& w) {
        // Without a canvas the world corners are taken as screen coordinates unchanged.
        const Vec3 p = canvas ? canvas->worldToScreenPoint(w, screen) : w;
        return Vec2{p.x, float(screen.height()) - p.y};
    };
    const Vec2 topLeft = toScreen(corners[1]);
    const Vec2 bottomRight = toScreen(corners[3]);
    MyRect = Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    // Read after the corners: asking for them lays the canvas out, which places the thumb.
    if (GameObject* thumb = Thumb.get()) initPos = thumb->transform().position();
    pos = initPos;
}

void TurnSlider::request(TrainController& c, int direction) {
    // Through the driver's input record where the level has one: it lights the request's button.
    if (auto* record = c.getComponent<DriverInput>()) {
        record->requestTurn(direction);
        return;
    }
    // A direction of 0 clears both flags, which is how OnPointerUp withdraws a request.
    c.LeftTurn = direction < 0;
    c.RightTurn = direction > 0;
}

void TurnSlider::OnPointerDown() {
    TrainController* c = TrainController::instance.get();
    if (c && c->CurLevel == 2) {
        // The turn tutorial stands the game still until the strip is touched.
        if (GameObject* help = c->TurnHelp.get()) help->setActive(false);
        engine().time().setTimeScale(1.f);
    }
    Dragging = true;
    TrainController::mouseOverUI = true;
}

void TurnSlider::OnPointerUp() {
    Dragging = false;
    // Letting go ends the request, unlike the cab lever, whose request outlasts the drag.
    if (TrainController* c = TrainController::instance.get()) request(*c, 0);
    TrainController::mouseOverUI = false;
}

void TurnSlider::update() {
    GameObject* thumb = Thumb.get();
    if (!thumb) return;
    const Screen& screen = Screen::of(engine());
    if (!Dragging && (screen.width() != measuredWidth_ || screen.height() != measuredHeight_)) {
        // The thumb goes back to its anchored rest first, because measure takes its current
        // position as the new rest; a thumb still on its way home would otherwise shift that
        // point.
        if (auto* rt = thumb->getComponent<RectTransform>()) rt->setAnchoredPosition(thumbAnchored_);
        measure();
    }
    Transform& t = thumb->transform();
    pos = t.position();
    if (Dragging) {
        const auto* input = engine().system<PointerInput>();
        if (!input) return;
        const float half = float(Screen::of(engine()).width() / 2);
        TrainController* c = TrainController::instance.get();
        for (const Touch& touch : input->touches()) {
            // Only touches in the left half count, below x = 960 on a screen 1920 wide. If several
            // qualify, the thumb ends where the last one puts it.
            if (!(touch.position.x < half)) continue;
            // A finger beyond either end of the strip holds the thumb at that edge.
            pos = {std::clamp(touch.position.x, MyRect.xMin(), MyRect.xMax()), pos.y, 0.f};
            t.setPosition(pos);
            const float offset = pos.x - initPos.x;
            if (!c) continue;
            // Inside the dead zone nothing is sent, so sliding back to the middle keeps the last
            // request until the finger is lifted.
            if (offset > kDeadZone)
                request(*c, 1);
            else if (offset < -kDeadZone)
                request(*c, -1);
        }
        // Leaving here keeps the easing below from pulling the thumb away from the finger.
        return;
    }
    if (pos != initPos) {
        // At 60 frames a second the factor is about 0.167, so a thumb 60 units from rest moves
        // about 10 in the first frame and less in each one after.
        pos = Vec3::lerp(pos, initPos, engine().time().deltaTime() * 10.f);
        t.setPosition(pos);
    }
}

} // namespace ns
