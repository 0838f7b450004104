/*
 * Passes the engine's entry up to the parent object as a message; without a parent nothing is
 * sent.
 */
#include "trackside/HornZoneEnebler.h"

#include "platform/core/GameObject.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void HornZoneEnebler::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    if (Transform* parent = transform().parent()) parent->gameObject().sendMessage(Name("CloseGates"));
}

} // namespace ns
