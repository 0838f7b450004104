#include "trackside/TrainBogi.h"

namespace ns {} // namespace ns
