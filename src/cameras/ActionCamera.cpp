#include "cameras/ActionCamera.h"

namespace ns {} // namespace ns
