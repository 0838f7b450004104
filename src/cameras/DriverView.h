// Puts its camera in the driver's seat: on its first frame it hangs its object under Target (the cab), keeping
// its world pose, so it rides with the cab from then on.
#pragma once

#include "cameras/CamController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class DriverView : public CamController {
    NS_MESSAGES_DERIVED(DriverView, CamController)
    NS_REFS(DriverView, NS_REF(Target))
public:
    Ref<GameObject> Target;

    DriverView() = default;
    DriverView(const DriverView&) = default;

    void start() override;
};

} // namespace ns
