#include "cameras/DriverView.h"

#include "platform/core/Engine.h"

namespace ns {

void DriverView::start() {
    if (!Target.valid()) return;
    if (GameObject* target = engine().resolve(Target)) transform().setParent(&target->transform(), true);
}

} // namespace ns
