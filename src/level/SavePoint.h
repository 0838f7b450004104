// A trigger volume on the track that remembers itself as the restart place while the player's engine is
// inside it; the level controller's save-point restart puts a fresh train at this object's pose.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class SavePoint : public Component {
    NS_COMPONENT(SavePoint)
public:
    SavePoint() = default;
    SavePoint(const SavePoint&) = default;

    void onTriggerStay(Collider& other) override;
};

} // namespace ns
