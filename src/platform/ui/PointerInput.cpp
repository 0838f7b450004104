/*
 * Turns press, move and release calls into touch and button state that readers poll. Mouse button
 * 0 and finger 0 share that state: mouseDown and mouseUp go on to beginTouch and endTouch, while
 * touchBegan and touchEnded set button 0's flags themselves. The three private touch methods
 * change only the list, so neither route calls back into the other. endFrame must run after the
 * frame's readers, since it wipes the edges and the ended touches.
 */
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ns {

void PointerInput::checkButton(int button, const char* where) {
    if (button < 0 || button > 2)
        throw std::invalid_argument(std::string("PointerInput::") + where + ": mouse button " + std::to_string(button) +
                                    " is not 0, 1 or 2");
}

// Skips ended touches, which stay listed until endFrame, so a lifted finger counts as not down and
// may begin again. The pointer goes stale once touches_ is added to, erased from or sorted.
Touch* PointerInput::find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

// Unlike find, this also returns a touch that has ended, so a reader can still see the release in
// its frame.
const Touch* PointerInput::findTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch& PointerInput::touch(std::size_t index) const {
    if (index >= touches_.size())
        throw std::out_of_range("PointerInput::touch: index " + std::to_string(index) + " with " +
                                std::to_string(touches_.size()) + " touches");
    return touches_[index];
}

void PointerInput::beginTouch(int fingerId, Vec2 position) {
    if (find(fingerId))
        throw std::invalid_argument("PointerInput::touchBegan: touch " + std::to_string(fingerId) + " is already down");
    // A finger lifted and put down again in one frame: the new touch replaces the ended one.
    std::erase_if(touches_, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    touches_.push_back({fingerId, position, Vec2::zero(), TouchPhase::Began, true});
    // Readers index touches in ascending finger id, whatever the press order: fingers 2 then 0 are
    // listed as 0, 2.
    std::stable_sort(touches_.begin(), touches_.end(),
                     [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

void PointerInput::moveTouch(int fingerId, Vec2 position) {
    Touch* t = find(fingerId);
    if (!t) throw std::invalid_argument("PointerInput::touchMoved: touch " + std::to_string(fingerId) + " is not down");
    // Moves within one frame add up: x going 10, 14, 20 gives 4 + 6 = 10. The old position is
    // needed here, so it is overwritten afterwards.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that began this frame stays Began though it moved, so a reader polling once a frame
    // does not miss the start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void PointerInput::endTouch(int fingerId, Vec2 position) {
    Touch* t = find(fingerId);
    if (!t) throw std::invalid_argument("PointerInput::touchEnded: touch " + std::to_string(fingerId) + " is not down");
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void PointerInput::touchBegan(int fingerId, Vec2 position) {
    // Runs first because it throws for a finger already down, which leaves the mouse state
    // unchanged.
    beginTouch(fingerId, position);
    if (fingerId == 0) {
        mouse_ = position;
        hasMouse_ = true;
        held_[0] = down_[0] = true;
    }
}

void PointerInput::touchMoved(int fingerId, Vec2 position) {
    moveTouch(fingerId, position);
    if (fingerId == 0) mouse_ = position;
}

void PointerInput::touchEnded(int fingerId, Vec2 position) {
    endTouch(fingerId, position);
    if (fingerId == 0) {
        mouse_ = position;
        held_[0] = false;
        up_[0] = true;
    }
}

void PointerInput::mouseMove(Vec2 position) {
    mouse_ = position;
    hasMouse_ = true;
    // moveTouch throws for a touch that is not down, hence the check with find.
    if (held_[0] && find(0)) moveTouch(0, position);
}

void PointerInput::mouseDown(int button, Vec2 position) {
    checkButton(button, "mouseDown");
    mouseMove(position);
    if (held_[button]) return; // a repeated press event changes nothing
    held_[button] = down_[button] = true;
    if (button == 0) beginTouch(0, position);
}

void PointerInput::mouseUp(int button, Vec2 position) {
    checkButton(button, "mouseUp");
    mouseMove(position);
    // A release without a press sets no edge and never reaches endTouch, which would throw.
    if (!held_[button]) return;
    held_[button] = false;
    // down_ stays set, so a click within one frame reports both edges.
    up_[button] = true;
    if (button == 0) endTouch(0, position);
}

bool PointerInput::mouseButton(int button) const {
    checkButton(button, "mouseButton");
    return held_[button];
}

bool PointerInput::mouseButtonDown(int button) const {
    checkButton(button, "mouseButtonDown");
    return down_[button];
}

bool PointerInput::mouseButtonUp(int button) const {
    checkButton(button, "mouseButtonUp");
    return up_[button];
}

void PointerInput::endFrame() {
    // Must come before the loop, which would turn ended touches into stationary ones and keep them
    // listed.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2::zero();
        t.beganThisFrame = false;
    }
    for (int b = 0; b < 3; ++b)
        down_[b] = up_[b] = false;
    backDown_ = false;
}

} // namespace ns
