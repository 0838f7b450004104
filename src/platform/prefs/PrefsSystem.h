// Hands the engine's preference store to game code: PrefsSystem::of(engine).getInt("SelTrain").
// The app adds it with the player's store file; a test or a scene started without one gets an in-memory
// store on first use, so reading a key never needs a null check.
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

    // The store of this engine, adding an in-memory one if the engine has none yet.
    static PrefStore& of(Engine& engine);

private:
    PrefStore store_;
};

} // namespace ns
