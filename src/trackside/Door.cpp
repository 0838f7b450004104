/*
 * Forwards door messages to the animator as triggers; a null Anim is skipped.
 */
#include "trackside/Door.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace ns {

void Door::OpenDoor() {
    if (Anim) Anim->setTrigger("Open");
    engine().log().info("Open");
}

void Door::CloseDoor() {
    if (Anim) Anim->setTrigger("Close");
}

} // namespace ns
