// The level map's art: a long strip of country seen from above at a slant (meadows, a river with its
// bridges, hills and woods, villages by the stations), the line drawn through every station along the
// route, and the station platforms that are the level buttons. Seeded by its own generator, so the game's
// random numbers are never drawn.
#pragma once

#include "platform/core/Vec3.h"

#include <vector>

namespace ns {

class Engine;
class GameObject;

class MapArt {
public:
    // The land and the line along `route` (the points of every section in travel order).
    static GameObject& land(Engine& engine, const std::vector<Vec3>& route, const std::vector<Vec3>& stations);
    // A station platform at the parent's origin.
    static void platform(Engine& engine, GameObject& parent);
    // The marker train: a small copy of locomotive `number` facing the parent's +Z.
    static void marker(Engine& engine, GameObject& parent, int number);
};

} // namespace ns
