// Gives a UI button its click sound (the sound manager's effect 3); silent when there is no manager.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace ns {

class ButtonSound : public Component, public PointerHandler {
    NS_COMPONENT(ButtonSound)
public:
    ButtonSound() = default;
    ButtonSound(const ButtonSound&) = default;

    unsigned pointerEvents() const override { return kClick; }
    void onPointerClick(const PointerEvent& event) override;
};

} // namespace ns
