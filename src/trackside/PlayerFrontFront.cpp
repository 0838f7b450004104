/*
 * Leaves the collision callback with an empty body, so a contact changes nothing here.
 */
#include "trackside/PlayerFrontFront.h"

namespace ns {

void PlayerFrontFront::onCollisionEnter(const Collision&) {}

} // namespace ns
