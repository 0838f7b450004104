// The tutorial prompts a help trigger can bring up.
#pragma once

namespace ns {

enum class HelpType { Swipe = 0, Brake = 1, Camera = 2, turn = 3, combo1 = 4, combo2 = 5, HornXP = 6, Signal = 7 };

} // namespace ns
