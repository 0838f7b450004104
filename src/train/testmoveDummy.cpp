/*
 * Sets up the wheels once at start, then runs the AI step on each fixed step while there is a body
 * to drive.
 */
#include "train/testmoveDummy.h"

#include "platform/physics/Rigidbody.h"

namespace ns {

void testmoveDummy::start() {
    setUpWheel();
}

void testmoveDummy::fixedUpdate() {
    if (rb) aiStep();
}

} // namespace ns
