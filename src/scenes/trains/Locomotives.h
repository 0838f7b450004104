// The six selectable locomotives, numbered 1 to 6 as the garage and "SelTrain" number them.
#pragma once

#include "scenes/trains/LocomotiveModel.h"

#include <array>

namespace ns {

class Locomotives {
public:
    static constexpr int kCount = 6;
    // Throws std::out_of_range naming the number when it is not 1 to 6.
    static const LocomotiveModel& model(int number);
    static const std::array<LocomotiveModel, kCount>& all();
};

} // namespace ns
