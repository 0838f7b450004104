// Which flag of its parking spot a park trigger drives.
#pragma once

namespace ns {

enum class ParkType { Front = 0, Back = 1 };

} // namespace ns
