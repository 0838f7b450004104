#include "environment/colorhandling.h"

#include "environment/ChangingWeather.h"
#include "platform/core/Engine.h"

namespace ns {

void colorhandling::start() {
    // The weather may not have had its first frame yet in this one: roll it now so the tint is this level's.
    if (auto* weather = engine().findObjectOfType<ChangingWeather>()) weather->rollOnce();
    if (!myMat) return;
    myMat->color = ChangingWeather::brightnessHigh ? Color(1.f, 1.f, 1.f, 1.f) : Color(0.4f, 0.4f, 0.4f, 1.f);
}

} // namespace ns
