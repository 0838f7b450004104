// Why a level was lost; the fail screen shows it.
#pragma once

namespace ns {

enum class FailType { TimeOut = 0, Crashed = 1, WrongStation = 2 };

} // namespace ns
