/*
 * A live controller hides the kept record, including its rewarded mark.
 */
#include "level/ControllerInstance.h"

#include "level/TrainController.h"

namespace ns {

LevelResult ControllerInstance::result() const {
    return live_ ? live_->snapshot() : kept_;
}

} // namespace ns
