/*
 * Aims again at the target's current position on each update; a null TargetLook leaves the
 * rotation alone.
 */
#include "cameras/TestLookat.h"

#include "platform/core/Engine.h"

namespace ns {

void TestLookat::update() {
    if (GameObject* aim = TargetLook.get()) transform().lookAt(aim->transform().position());
}

} // namespace ns
