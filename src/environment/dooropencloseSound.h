// The HUD door button's sound: clicks alternate the opening and the closing sound, opening first.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace ns {

class dooropencloseSound : public Component, public PointerHandler {
    NS_COMPONENT(dooropencloseSound)
public:
    // The next click closes.
    bool isopen = false;

    dooropencloseSound() = default;
    dooropencloseSound(const dooropencloseSound&) = default;

    unsigned pointerEvents() const override { return kClick; }
    void onPointerClick(const PointerEvent& event) override;
};

} // namespace ns
