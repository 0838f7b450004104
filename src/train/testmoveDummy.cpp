#include "train/testmoveDummy.h"

namespace ns {

void testmoveDummy::start() {
    setUpWheel();
}

void testmoveDummy::fixedUpdate() {
    if (rb) aiStep();
}

} // namespace ns
