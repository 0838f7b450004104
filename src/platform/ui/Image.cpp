/*
 * Limits an image's fill amount.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace ns {

void Image::setFillAmount(float amount) {
    // NaN fails the comparison and becomes 0.
    fillAmount_ = amount >= 0.f ? std::min(amount, 1.f) : 0.f;
}

} // namespace ns
