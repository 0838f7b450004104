/*
 * Copies the pose of the topmost full-screen camera onto its own object in every late update. When
 * there is no such camera, the last pose stays.
 */
#include "cameras/CameraEars.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace ns {

Camera* CameraEars::viewCamera(const Engine& engine) {
    Camera* top = nullptr;
    for (Camera* c : Camera::allCameras(engine))
        if (c->rect.width >= 1.f && c->rect.height >= 1.f) top = c; // depth order: the last one is on top
    return top;
}

void CameraEars::lateUpdate() {
    if (Camera* view = viewCamera(engine())) {
        transform().setPosition(view->transform().position());
        transform().setRotation(view->transform().rotation());
    }
}

} // namespace ns
