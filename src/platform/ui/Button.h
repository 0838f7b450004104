// A pressable UI element: a click on it (press and release over it) runs its click handlers while it is
// interactable. The click may land on a child graphic; it reaches the button through its parents.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/HandlerList.h"
#include "platform/ui/PointerHandler.h"

namespace ns {

class Button : public Component, public PointerHandler {
    NS_COMPONENT(Button)
public:
    bool interactable = true;
    HandlerList<> onClick;

    unsigned pointerEvents() const override { return kClick; }
    void onPointerClick(const PointerEvent& event) override;
};

} // namespace ns
