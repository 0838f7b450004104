#include "trackside/ActivateAiTrain.h"

#include "platform/core/Engine.h"

namespace ns {

void ActivateAiTrain::awake() {
    if (GameObject* train = engine().resolve(Train)) train->setActive(false);
}

void ActivateAiTrain::remap(const CloneMap& map) {
    for (ObjectId* id : {&Tyre1, &Tyre2, &Tyre3, &Tyre4, &Tyre5, &Tyre6, &Tyre7, &Tyre8, &Train})
        *id = map(*id);
}

} // namespace ns
