/*
 * Switches the train off in awake, or does nothing when none is set.
 */
#include "trackside/ActivateAiTrain.h"

#include "platform/core/Engine.h"

namespace ns {

void ActivateAiTrain::awake() {
    if (GameObject* train = Train.get()) train->setActive(false);
}

} // namespace ns
