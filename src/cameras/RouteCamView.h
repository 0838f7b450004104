// The route camera as one of the driving views: on the route camera's object, it lets the camera button show
// that camera after the free orbit view and before the cycle starts again (the level controller asks it in
// UpdateCamIndex). While shown it draws over the rig's views (its depth lies between theirs and the action
// camera's); it goes off by itself as soon as the controller's view is no longer the free orbit (a station
// zone pins the drive view, say).
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace ns {

class Engine;

class RouteCamView : public Component {
    NS_COMPONENT(RouteCamView)
public:
    // The camera button's picture while the next tap brings this view.
    std::string Sprite = "cam_route";

    RouteCamView() = default;
    RouteCamView(const RouteCamView&) = default;

    void update() override;

    bool showing() const;
    void show(bool on);

    // The scene's route view, or nullptr in a level without a route camera.
    static RouteCamView* of(const Engine& engine);
};

} // namespace ns
