// Marks a HUD element: while the pointer is over it the level controller's mouseOverUI holds, so the camera
// controllers leave alone a drag that starts there. Put it on the element itself, not on a child of a
// marked element (leaving the child would clear the flag while the pointer is still on the element).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace ns {

class CheckMouseOverUI : public Component, public PointerHandler {
    NS_COMPONENT(CheckMouseOverUI)
public:
    CheckMouseOverUI() = default;
    CheckMouseOverUI(const CheckMouseOverUI&) = default;

    // Enter, exit and release only: presses and clicks still go to the element's own control.
    unsigned pointerEvents() const override { return kEnter | kExit | kUp; }
    void onPointerEnter(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
};

} // namespace ns
