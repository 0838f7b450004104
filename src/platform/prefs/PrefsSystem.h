// Hands the engine's preference store to game code: PrefsSystem::of(engine).getInt("SelTrain").
// The game set-up adds it with the player's store file (or an in-memory store for a test), so reading a key
// never needs a null check.
#pragma once

#include "platform/core/System.h"
#include "platform/prefs/PrefStore.h"

namespace ns {

class Engine;
class Log;

class PrefsSystem : public System {
public:
    explicit PrefsSystem(Log& log) : store_(log) {}

    PrefStore& store() { return store_; }

    // This engine's store; a std::logic_error naming it when the game set-up did not install one.
    static PrefStore& of(Engine& engine);

private:
    PrefStore store_;
};

} // namespace ns
