/*
 * Stores no visibility state of its own: showing derives it from the Camera component's enabled
 * flag and the object being active. Each update switches a showing camera off once the train
 * controller is absent or its view is not FreeOrbit.
 */
#include "cameras/RouteCamView.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace ns {

bool RouteCamView::showing() const {
    const auto* camera = getComponent<Camera>();
    return camera && camera->enabled() && gameObject().activeInHierarchy();
}

void RouteCamView::show(bool on) {
    if (auto* camera = getComponent<Camera>()) camera->setEnabled(on);
}

void RouteCamView::update() {
    const TrainController* c = TrainController::instance;
    if (showing() && (!c || c->CurCamView != CamView::FreeOrbit)) show(false);
}

RouteCamView* RouteCamView::of(const Engine& engine) {
    const auto all = engine.findObjectsOfType<RouteCamView>();
    return all.empty() ? nullptr : all.front();
}

} // namespace ns
