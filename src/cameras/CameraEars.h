// Where the player hears the world from: an AudioListener that, after every frame's camera moves, takes the
// pose of the camera drawn over the whole screen on top (the view the player is looking through), so the
// world's sounds come and go as that view moves and when the view changes.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class Camera;

class CameraEars : public Component {
    NS_COMPONENT(CameraEars)
public:
    CameraEars() = default;
    CameraEars(const CameraEars&) = default;

    void lateUpdate() override;

    // The enabled full-screen camera with the highest depth (the last drawn), or nullptr.
    static Camera* viewCamera(const Engine& engine);
};

} // namespace ns
