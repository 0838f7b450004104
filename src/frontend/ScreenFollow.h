// Keeps a UI element over a point of the 3D world: each frame, after the cameras have moved, its place on
// its canvas is the screen point of the followed object (plus an offset in canvas units) through the main
// camera. Hidden while the point is behind the camera.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Vec2.h"

namespace ns {

class ScreenFollow : public Component {
    NS_COMPONENT(ScreenFollow)
    NS_REFS(ScreenFollow, NS_REF(followed))
public:
    Ref<GameObject> followed;
    Vec2 offset;

    ScreenFollow() = default;
    ScreenFollow(const ScreenFollow&) = default;

    void lateUpdate() override;
    // Places the element now.
    void place();
};

} // namespace ns
