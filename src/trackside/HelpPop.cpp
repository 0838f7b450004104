/*
 * Sets the time scale to 1, whatever it was, then hides the panel.
 */
#include "trackside/HelpPop.h"

#include "platform/core/Engine.h"

namespace ns {

void HelpPop::Close() {
    engine().time().setTimeScale(1.f);
    gameObject().setActive(false);
}

} // namespace ns
