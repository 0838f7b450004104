// Implemented by components that want pointer events from the EventSystem (next to Component:
// class CheckMouseOverUI : public ns::Component, public ns::PointerHandler). Enter and exit reach every
// object under the pointer and its ancestors; down, up, click and drag reach the nearest object, from the
// one hit up its parents, whose handler asks for that event in pointerEvents(). Only components that are
// enabled on active objects receive anything.
#pragma once

#include "platform/ui/PointerEvent.h"

namespace ns {

class PointerHandler {
public:
    static constexpr unsigned kEnter = 1u << 0;
    static constexpr unsigned kExit = 1u << 1;
    static constexpr unsigned kDown = 1u << 2;
    static constexpr unsigned kUp = 1u << 3;
    static constexpr unsigned kClick = 1u << 4;
    static constexpr unsigned kDrag = 1u << 5; // begin drag, drag and end drag
    static constexpr unsigned kAll = kEnter | kExit | kDown | kUp | kClick | kDrag;

    virtual ~PointerHandler() = default;

    // The events this handler takes part in; an element that takes no presses lets them pass to its parent.
    virtual unsigned pointerEvents() const { return kAll; }

    virtual void onPointerEnter(const PointerEvent& event) { (void)event; }
    virtual void onPointerExit(const PointerEvent& event) { (void)event; }
    virtual void onPointerDown(const PointerEvent& event) { (void)event; }
    virtual void onPointerUp(const PointerEvent& event) { (void)event; }
    // Down and up on the same element.
    virtual void onPointerClick(const PointerEvent& event) { (void)event; }
    // The pressed pointer moved: onBeginDrag on its first move, onDrag on every move, onEndDrag on release.
    virtual void onBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void onDrag(const PointerEvent& event) { (void)event; }
    virtual void onEndDrag(const PointerEvent& event) { (void)event; }

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

} // namespace ns
