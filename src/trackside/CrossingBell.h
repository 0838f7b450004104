// The bell of a level crossing, on the crossing's root beside its HornZone: it rings while the gates are
// down, from their lowering ("CloseGates") until they rise behind the train (GateLift, when the crossing has
// one); a crossing without a GateLift stops it once the player's train has reached the crossing and run on
// past it. The bell is the audio source on its own object (level data: a looped bell clip, fully 3D, so it
// is heard from the crossing).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class CrossingBell : public Component {
    NS_MESSAGES(CrossingBell, NS_MSG(CloseGates))
    NS_REFS(CrossingBell, NS_REF(train_))
public:
    // The train has reached the crossing within this distance of its centre (metres)...
    static constexpr float kReachedDistance = 15.f;
    // ... and the bell falls silent once the train is this far from it again.
    static constexpr float kSilentDistance = 60.f;

    CrossingBell() = default;
    CrossingBell(const CrossingBell&) = default;

    void CloseGates();
    void update() override;

    bool ringing() const { return ringing_; }

private:
    void silence();

    bool ringing_ = false;
    bool reached_ = false;
    Ref<GameObject> train_; // the player's "EngineCollider", found when the gates go down
};

} // namespace ns
