// Keeps the player's whole train in a fixed track-side camera's picture: every frame it aims the camera at
// the centre of the train's box (all its vehicle bodies) and widens the view just enough to hold the box with
// a margin. When even the widest view cannot hold it (a long train passing close by), the camera steps back
// from the train, away from the place it was put, until it can. Placed on the controller's SpotCam.
#pragma once

#include "platform/core/ChildComponents.h"
#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

#include <vector>

namespace ns {

class BoxCollider;
class Camera;
class Engine;

class FrameTrain : public Component {
    NS_COMPONENT(FrameTrain)
public:
    // Vertical field of view range, degrees.
    float minFieldOfView = 20.f;
    float maxFieldOfView = 70.f;
    // Share of the picture kept clear on every side.
    float margin = 0.06f;

    FrameTrain() = default;
    FrameTrain(const FrameTrain&) = default;

    void onEnable() override;
    void lateUpdate() override;

    // The corners of the boxes of the controller's train's vehicle bodies, world space; empty when there is
    // no train.
    static std::vector<Vec3> trainCorners(const Engine& engine);
    // The same into `out`, keeping the train's boxes in `boxes` between calls.
    static void trainCorners(const Engine& engine, ChildComponents<BoxCollider>& boxes, std::vector<Vec3>& out);
    // Whether every point falls inside the camera's picture, `margin` clear of its edges.
    static bool holds(const Camera& camera, const std::vector<Vec3>& points, float margin);
    // The same, with the points' viewport positions left in `viewport`.
    static bool holds(const Camera& camera, const std::vector<Vec3>& points, float margin, std::vector<Vec3>& viewport);

private:
    // How far back from the place it was put the camera has stepped in this shot.
    float pulledBack_ = 0.f;
    Vec3 placed_{};
    Vec3 lastSet_{};
    ChildComponents<BoxCollider> boxes_;
    // Kept between frames so a frame allocates nothing.
    std::vector<Vec3> corners_;
    std::vector<Vec3> viewport_;
};

} // namespace ns
