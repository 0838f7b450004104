#include "environment/characterEnableScript.h"

#include "platform/core/Engine.h"

namespace ns {

void characterEnableScript::awake() {
    const ObjectId pairs[3][2] = {{char1One, char1two}, {char2One, char2two}, {char3One, char3Two}};
    for (const auto& pair : pairs)
        for (ObjectId id : pair)
            if (GameObject* o = id.valid() ? engine().resolve(id) : nullptr) o->setActive(false);
    for (const auto& pair : pairs) {
        // 1 to 4: 3 and 4 show the second figure.
        const int draw = engine().random().range(1, 5);
        const ObjectId shown = draw > 2 ? pair[1] : pair[0];
        if (GameObject* o = shown.valid() ? engine().resolve(shown) : nullptr) o->setActive(true);
    }
}

} // namespace ns
