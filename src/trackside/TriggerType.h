// What an AiTrainTrigger does: start an AI train (and stop the signal), remove one, or open the signal once
// an AI train's rear has crossed.
#pragma once

namespace ns {

enum class TriggerType { Activator = 0, Destroyer = 1, CrossTrigger = 2 };

} // namespace ns
