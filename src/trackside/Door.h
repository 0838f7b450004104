// One coach door in the train's tree: "OpenDoor" and "CloseDoor" fire its animator's "Open" and "Close"
// triggers. Editor field: Anim, the door's animator (a door without one only logs).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class Animator;

class Door : public Component {
    NS_MESSAGES(Door, NS_MSG(OpenDoor), NS_MSG(CloseDoor))
    NS_REFS(Door, NS_REF(Anim))
public:
    Ref<Animator> Anim;

    Door() = default;
    Door(const Door&) = default;

    void OpenDoor();
    void CloseDoor();
};

} // namespace ns
