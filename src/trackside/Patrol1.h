// A second walker class that behaves exactly as Patrol; scenes use either.
#pragma once

#include "trackside/Patrol.h"

namespace ns {

class Patrol1 : public Patrol {
    NS_MESSAGES_DERIVED(Patrol1, Patrol)
public:
    Patrol1() = default;
    Patrol1(const Patrol1&) = default;
};

} // namespace ns
