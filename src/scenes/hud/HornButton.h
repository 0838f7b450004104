// The horn button of the level HUD: a press sounds the horn and starts holding it, the release (wherever the
// finger is lifted) stops holding it, so the controller's soundingHorn is true exactly while the button is
// held. Hiding the button mid-press (the HUD goes during a camera shot) counts as a release, since the
// lifted finger would never reach it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageTable.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace ns {

class HornButton : public Component, public PointerHandler {
    NS_COMPONENT(HornButton)
    NS_REFS(HornButton, NS_REF(Controller))
public:
    // The object with the level controller ("GameManager"): it gets "HornSound" and "HornAction".
    Ref<GameObject> Controller;

    HornButton() = default;
    HornButton(const HornButton&) = default;

    bool held() const { return held_; }

    unsigned pointerEvents() const override { return kDown | kUp; }
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

private:
    void release();
    // False when the controller object is gone.
    bool send(const char* operation, const MessageArg& arg) const;

    bool held_ = false;
};

} // namespace ns
