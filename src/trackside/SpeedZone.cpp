/*
 * Writes the limit as plain digits on the sign once, at wake, so a later change of Limit does not
 * repaint it.
 */
#include "trackside/SpeedZone.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <string>

namespace ns {

void SpeedZone::awake() {
    GameObject* sign = SpeedText.get();
    if (!sign) return;
    if (auto* text = sign->getComponent<Text>())
        text->text = std::to_string(Limit);
    else
        engine().log().error("SpeedZone \"" + gameObject().name() + "\": its SpeedText \"" + sign->name() +
                             "\" has no Text");
}

} // namespace ns
