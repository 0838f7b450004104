// How every track-side trigger recognises the player's train: by the scene object that owns the other
// collider being named exactly "EngineCollider".
#pragma once

namespace ns {

class Collider;

class PlayerEngine {
public:
    static constexpr const char* kName = "EngineCollider";

    static bool is(const Collider& other);
};

} // namespace ns
