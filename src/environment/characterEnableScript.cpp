/*
 * Switches all the figures off, then makes one draw per pair and switches the chosen figure on; an
 * unset reference is skipped.
 */
#include "environment/characterEnableScript.h"

#include "platform/core/Engine.h"

namespace ns {

void characterEnableScript::awake() {
    const Ref<GameObject> pairs[3][2] = {{char1One, char1two}, {char2One, char2two}, {char3One, char3Two}};
    // Without this pass a figure saved as active could stand beside the chosen one.
    for (const auto& pair : pairs)
        for (GameObject* o : pair)
            if (o) o->setActive(false);
    for (const auto& pair : pairs) {
        // 1 to 4: 3 and 4 show the second figure.
        const int draw = engine().random().range(1, 5);
        if (GameObject* o = draw > 2 ? pair[1].get() : pair[0].get()) o->setActive(true);
    }
}

} // namespace ns
