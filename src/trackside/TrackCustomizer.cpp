/*
 * Hands both lists to CustomEnabler::apply when the player's engine enters; other colliders are
 * ignored.
 */
#include "trackside/TrackCustomizer.h"

#include "platform/core/Engine.h"
#include "trackside/CustomEnabler.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void TrackCustomizer::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    CustomEnabler::apply(TracksToDisable, TracksToEnable);
}

} // namespace ns
