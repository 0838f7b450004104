// The same as CustomEnabler for track pieces: as the player's engine passes, the pieces of TracksToDisable
// go off (their rails stop guiding), then those of TracksToEnable come on. Fires on every entry.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class TrackCustomizer : public Component {
    NS_COMPONENT(TrackCustomizer)
    NS_REFS(TrackCustomizer, NS_REF(TracksToDisable), NS_REF(TracksToEnable))
public:
    std::vector<Ref<GameObject>> TracksToDisable;
    std::vector<Ref<GameObject>> TracksToEnable;

    TrackCustomizer() = default;
    TrackCustomizer(const TrackCustomizer&) = default;

    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
