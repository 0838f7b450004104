// A trigger that changes the scene as the player's engine passes: first every object of objsToDisable goes
// off, then every object of objsToEnable comes on, each list in order (so an object on both ends up on).
// It fires again on every later entry.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class CustomEnabler : public Component {
    NS_COMPONENT(CustomEnabler)
    NS_REFS(CustomEnabler, NS_REF(objsToEnable), NS_REF(objsToDisable))
public:
    std::vector<Ref<GameObject>> objsToEnable;
    std::vector<Ref<GameObject>> objsToDisable;

    CustomEnabler() = default;
    CustomEnabler(const CustomEnabler&) = default;

    void onTriggerEnter(Collider& other) override;

    // Off the first list, then on the second, skipping objects that are gone.
    static void apply(const std::vector<Ref<GameObject>>& off, const std::vector<Ref<GameObject>>& on);
};

} // namespace ns
