#include "cameras/ActionCamera.h"

namespace ns {

void ActionCamera::remap(const CloneMap& map) {
    for (ObjectId& id : OpenActionPath)
        id = map(id);
}

} // namespace ns
