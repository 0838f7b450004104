/*
 * Hides the referenced train on waking; an unset reference is skipped.
 */
#include "trackside/MoAiTrain2.h"

#include "platform/core/Engine.h"

namespace ns {

void MoAiTrain2::awake() {
    if (GameObject* train = ThisTrainObj.get()) train->setActive(false);
}

} // namespace ns
