// A walking character's mover: Move shifts its object by an offset in world space, as a character walks. It
// keeps no velocity and resolves no contacts (the game's walkers stay on open ground); it remembers the last
// offset, so a caller can tell whether the character moved this frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace ns {

class CharacterController : public Component {
    NS_COMPONENT(CharacterController)
public:
    CharacterController() = default;
    CharacterController(const CharacterController&) = default;

    void Move(const Vec3& motion);
    const Vec3& lastMotion() const { return lastMotion_; }

private:
    Vec3 lastMotion_;
};

} // namespace ns
