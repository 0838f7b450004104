// A half-line in world space; direction has unit length.
#pragma once

#include "platform/core/Vec3.h"

namespace ns {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();

    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace ns
