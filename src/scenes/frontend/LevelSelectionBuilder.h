// The level map scene "LevelSelection": the country strip with the line through the twenty stations (each a
// LevelButton with a collider for the map camera's ray and a label over it on screen: number, stars,
// padlock), the marker train, the map camera, and the UI: back top-left, title, balance top-right, the key
// hints at the bottom, and the objective popup (hidden until a level is chosen or 2 s have passed).
//
// Object names the front-end autopilot uses: "LevelButton1".."LevelButton20" (3D, tapped through the map
// camera), "ObjectivePopUp" with "PlayButton", "CloseButton", "LeftButton", "RightButton"; "BackButton".
#pragma once

#include "platform/core/Vec3.h"

#include <filesystem>

namespace ns {

class Engine;
class LevelSelection;

class LevelSelectionBuilder {
public:
    static constexpr int kLevels = 20;
    // Where level n's station stands on the map (its x runs the camera's whole range).
    static Vec3 stationAt(int level);

    // The popup's tables are the ones the game set-up installed.
    static LevelSelection& build(Engine& engine);
};

} // namespace ns
