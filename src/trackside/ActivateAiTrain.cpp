#include "trackside/ActivateAiTrain.h"

#include "platform/core/Engine.h"

namespace ns {

void ActivateAiTrain::awake() {
    if (GameObject* train = engine().resolve(Train)) train->setActive(false);
}

} // namespace ns
