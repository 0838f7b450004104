// Builds the help sections of a level file: help triggers (HelpEnabler) along the line, the multi-page helps
// (ComboHelp panels with a next-page button on every page) on the HUD canvas, the brake and turn sign
// triggers, scene-object switches (CustomEnabler) and track switches (TrackCustomizer), pieces lying off until
// a track switch lays them, MakeTrackTrue fixes,
// and the route camera with its waypoints (WayPointContainer, WayPoint, TrainWayProgress on every train).
// It also fits each train with its own 3D throttle, brake and turn signs.
#pragma once

#include "scenes/level/LevelData.h"

#include <array>
#include <vector>

namespace ns {

class Engine;
class GameObject;
class LevelLayout;
class TrainSelfControll;

class HelpSectionBuilder {
public:
    struct Result {
        std::vector<GameObject*> helps;      // by help entry
        std::array<GameObject*, 2> combos{}; // the combo1 and combo2 helps, when the level has their pages
        std::vector<GameObject*> signs;
        std::vector<GameObject*> switches; // object switches, then track switches, in file order
        GameObject* routeCamera = nullptr;
        GameObject* wayPoints = nullptr;
    };

    // The names of the train's 3D signs, hidden children of the locomotive body.
    static constexpr const char* kAccelSign = "AccelSign3D";
    static constexpr const char* kBrakeSign = "BrakeSign3D";
    static constexpr const char* kTurnSign = "TurnSign3D";

    // The level teaches with the train's own signs: the tutorial, or a level with sign triggers.
    static bool showsTrainSigns(const LevelData& level) { return level.level == 0 || !level.signs.empty(); }

    // Gives a train its three signs over the locomotive and lets it show them when the level does.
    static void fitTrain(Engine& engine, const LevelData& level, TrainSelfControll& train, GameObject& locomotive);

    // Run after the rest of the level (the HUD, the track and the trains stand): names in switches are
    // looked up among the level's objects. A name that matches no object, or more than one, throws
    // DataFileError naming the entry. `pieces` are the track's piece objects by segment index.
    static Result build(Engine& engine, const LevelData& level, LevelLayout& layout,
                        const std::vector<GameObject*>& pieces, const std::vector<GameObject*>& locomotives);
};

} // namespace ns
