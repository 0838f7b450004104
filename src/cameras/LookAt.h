// Keeps its object turned towards the player's locomotive body, taken from the level controller's train on
// the first frame and again whenever the one it aims at is gone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class LookAt : public Component {
    NS_COMPONENT(LookAt)
    NS_REFS(LookAt, NS_REF(Traget))
public:
    // The current aim: the engine body's object.
    Ref<GameObject> Traget;

    LookAt() = default;
    LookAt(const LookAt&) = default;

    void start() override;
    void update() override;

private:
    // The active train's engine body, or no handle when there is no controller, train or body.
    GameObject* engineBody() const;
};

} // namespace ns
