// What makes one of the six locomotives itself: its look (body size and colour), its top speed, and the
// masses and wheel radius tuned so every one pulls three coaches from rest to top speed in 20 to 45 s at
// full throttle and stops from top speed on the brake in 8 to 20 s.
#pragma once

#include "platform/core/Vec3.h"

#include <string>

namespace ns {

struct LocomotiveModel {
    int number = 1; // the "SelTrain" value that selects it
    std::string name;
    float maxSpeed = 20.f; // speedometer units
    Vec3 bodySize{3.f, 3.5f, 14.f};
    Vec3 colour{1.f, 1.f, 1.f};
    Vec3 trimColour{0.2f, 0.2f, 0.2f};
    float bodyMass = 500.f; // kg, the locomotive body without its wheel sets
    float wheelRadius = 0.15f;
    float wheelBase = 8.f; // distance between its two (driven) wheel sets
    // Coaches it pulls.
    Vec3 coachSize{3.f, 3.6f, 14.f};
    Vec3 coachColour{0.8f, 0.8f, 0.8f};
    float coachMass = 300.f;
    // A coach rides on the coupling at its front and on one wheel set this far from its rear end.
    float coachWheelInset = 2.5f;
};

} // namespace ns
