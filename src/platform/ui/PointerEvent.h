// What a UI element is told about a pointer (a finger or the mouse) when it enters, leaves, presses,
// releases, clicks or drags over it. Positions are screen pixels from the bottom-left corner.
#pragma once

#include "platform/render/Vec2.h"

namespace ns {

class GameObject;

enum class PointerButton { Primary, Secondary };

struct PointerEvent {
    // 0 is the mouse (and the first touch); other touches keep their finger id.
    int pointerId = 0;
    PointerButton button = PointerButton::Primary;
    Vec2 position;
    // Movement since the previous frame.
    Vec2 delta;
    // Where the press began.
    Vec2 pressPosition;
    // The topmost UI element under the pointer now (nullptr when none), and the one the press went to.
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr;
};

} // namespace ns
