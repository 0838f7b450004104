/*
 * Keeps the shared mouseOverUI flag in step with pointer events; MouseorbitImproved reads it
 * before it starts a drag.
 */
#include "cameras/CheckMouseOverUI.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"

namespace ns {

void CheckMouseOverUI::onPointerEnter(const PointerEvent&) {
    TrainController::mouseOverUI = true;
    engine().log().info("UiEnter");
}

void CheckMouseOverUI::onPointerExit(const PointerEvent&) {
    TrainController::mouseOverUI = false;
    engine().log().info("UiExit");
}

// Clears the flag even if the pointer is still over the element; the next enter sets it again.
void CheckMouseOverUI::onPointerUp(const PointerEvent&) {
    TrainController::mouseOverUI = false;
    engine().log().info("UiUp");
}

} // namespace ns
