// A drive for trains that run on their own: always the constant AI drive, never a level controller.
// Answers the same freeze messages as MoveTrain.
#pragma once

#include "train/MoveTrain.h"

namespace ns {

class testmoveDummy : public MoveTrain {
    NS_MESSAGES_DERIVED(testmoveDummy, MoveTrain)
public:
    testmoveDummy() = default;
    testmoveDummy(const testmoveDummy&) = default;

    void start() override;
    void fixedUpdate() override;
};

} // namespace ns
