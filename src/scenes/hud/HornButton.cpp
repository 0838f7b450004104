/*
 * Turns a press into HornSound and HornAction true, and the end of the hold into a single
 * HornAction false, with held_ pairing the two.
 */
#include "scenes/hud/HornButton.h"

#include "platform/core/Engine.h"

#include <string>

namespace ns {

bool HornButton::send(const char* operation, const MessageArg& arg) const {
    GameObject* target = Controller.get();
    if (!target) return false;
    // An unanswered message is logged but still returns true.
    if (target->sendMessage(Name(operation), arg) == 0)
        engine().log().error("HornButton on \"" + gameObject().name() + "\": \"" + target->name() +
                             "\" does not answer \"" + operation + "\"");
    return true;
}

void HornButton::onPointerDown(const PointerEvent& event) {
    if (event.button != PointerButton::Primary || held_) return;
    // Checked before held_ is set, so a press without a controller starts no hold.
    if (!Controller.get()) {
        engine().log().error("HornButton on \"" + gameObject().name() + "\": no level controller object to sound");
        return;
    }
    held_ = true;
    send("HornSound", {});
    send("HornAction", true);
}

void HornButton::onPointerUp(const PointerEvent& event) {
    if (event.button != PointerButton::Primary) return;
    release();
}

void HornButton::onDisable() {
    release();
}

void HornButton::release() {
    if (!held_) return;
    // Cleared before sending, so a lift followed by a disable reports only one release.
    held_ = false;
    // At scene teardown the controller may already be gone: nothing is left to tell.
    send("HornAction", false);
}

} // namespace ns
