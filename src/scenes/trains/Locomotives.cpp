#include "scenes/trains/Locomotives.h"

#include <stdexcept>
#include <string>

namespace ns {

namespace {

// Tuning. The drive rules fix the torque per drive wheel (40 for locomotives 1 and 2, 80 for the others),
// the wheel masses (0.8 kg driving, 10 kg braking with the drag rising to 10) and the spin cap of 50 rad/s,
// so a wheel of radius r cannot roll faster than 50 r: each radius is 1.15 x top speed / 50. The two driven
// wheel sets then push with 2 x torque / r; the body masses (locomotive 40 %, each of three coaches 20 % of
// the total) give about 24 to 30 s from rest to top speed, and the five braking wheel sets of the train
// stop that mass from top speed in 10 to 15 s.
LocomotiveModel make(int number, const char* name, float maxSpeed, Vec3 size, Vec3 colour, Vec3 trim, float mass,
                    float coachMass, float wheelRadius, float wheelBase, Vec3 coachColour) {
    LocomotiveModel s;
    s.number = number;
    s.name = name;
    s.maxSpeed = maxSpeed;
    s.bodySize = size;
    s.colour = colour;
    s.trimColour = trim;
    s.bodyMass = mass;
    s.coachMass = coachMass;
    s.wheelRadius = wheelRadius;
    s.wheelBase = wheelBase;
    s.coachColour = coachColour;
    return s;
}

const std::array<LocomotiveModel, Locomotives::kCount> kAll = {
    make(1, "Shunter", 45.f, {2.8f, 3.4f, 10.f}, {0.95f, 0.75f, 0.1f}, {0.15f, 0.15f, 0.15f}, 415.f, 207.f, 0.23f, 6.f,
         {0.55f, 0.35f, 0.2f}),
    make(2, "Branch Line", 50.f, {2.9f, 3.6f, 12.f}, {0.1f, 0.45f, 0.2f}, {0.9f, 0.85f, 0.6f}, 335.f, 168.f, 0.256f,
         7.f, {0.2f, 0.35f, 0.25f}),
    make(3, "Regional", 60.f, {3.f, 3.8f, 14.f}, {0.75f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}, 461.f, 231.f, 0.276f, 8.f,
         {0.85f, 0.85f, 0.8f}),
    make(4, "Express", 70.f, {3.f, 3.9f, 16.f}, {0.12f, 0.36f, 0.78f}, {0.95f, 0.8f, 0.1f}, 367.f, 183.f, 0.322f, 9.f,
         {0.15f, 0.2f, 0.45f}),
    make(5, "Intercity", 80.f, {3.1f, 4.f, 17.f}, {0.9f, 0.9f, 0.92f}, {0.8f, 0.1f, 0.15f}, 291.f, 146.f, 0.368f, 10.f,
         {0.92f, 0.92f, 0.95f}),
    make(6, "High Speed", 90.f, {3.1f, 3.7f, 19.f}, {0.25f, 0.25f, 0.3f}, {0.2f, 0.8f, 0.9f}, 238.f, 119.f, 0.414f,
         11.f, {0.35f, 0.35f, 0.4f}),
};

} // namespace

const LocomotiveModel& Locomotives::model(int number) {
    if (number < 1 || number > kCount)
        throw std::out_of_range("locomotive " + std::to_string(number) + " does not exist (1 to 6)");
    return kAll[std::size_t(number - 1)];
}

const std::array<LocomotiveModel, Locomotives::kCount>& Locomotives::all() {
    return kAll;
}

} // namespace ns
