// On a vehicle body that rides on wheel sets: while all its wheel sets are on the rails, the rails carry
// its weight, so only the part of gravity along the vehicle (a gradient) acts on the body; once a wheel set
// has left the rails the body falls under full gravity like any other.
//
// Why: a body hundreds of times heavier than the wheel sets it hangs on makes the iterative joint solver
// give way under its weight (the wheel sets sag centimetres off the line). Carrying the weight straight
// to the rails keeps the guidance exact; the drive, brake and gradient forces still go through the joints.
// For the same reason the body stops together with its wheel sets when the train is frozen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class RailGuide;
class Rigidbody;

class RailBorneBody : public Component {
    NS_MESSAGES(RailBorneBody, NS_MSG(FreezTrain))
    NS_REFS(RailBorneBody, NS_REF(guides))
public:
    // The wheel sets under this body.
    std::vector<Ref<RailGuide>> guides;

    RailBorneBody() = default;
    RailBorneBody(const RailBorneBody&) = default;

    void fixedUpdate() override;

    bool onRails() const;

    // The wheel sets stop at once when frozen; the body they carry stops with them rather than pressing
    // its momentum into their locked axles.
    void FreezTrain();
};

} // namespace ns
