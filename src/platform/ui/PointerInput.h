// The pointer and key state of the current frame, fed by the app (from window events) or by a test before
// engine.frame(). The mouse is touch 0 and the primary pointer: pressing mouse button 0 begins touch 0, and a
// touch with id 0 drives mouse button 0. "Down" and "up" hold for the frame in which they were fed; at the
// end of each frame (lateUpdate) ended touches go and the rest turn stationary.
#pragma once

#include "platform/core/System.h"
#include "platform/render/Vec2.h"

#include <cstddef>
#include <vector>

namespace ns {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // Began this frame (still true when it also ended this frame: a quick tap).
    bool beganThisFrame = false;
};

class PointerInput : public System {
public:
    static constexpr int kPrimary = 0;
    static constexpr int kSecondary = 1;

    // Feeding. Beginning a touch that is down, or moving or ending one that is not, throws
    // std::invalid_argument naming the finger; so does a mouse button other than 0..2.
    void touchBegan(int fingerId, Vec2 position);
    void touchMoved(int fingerId, Vec2 position);
    void touchEnded(int fingerId, Vec2 position);
    void mouseMove(Vec2 position);
    void mouseDown(int button, Vec2 position);
    void mouseUp(int button, Vec2 position);
    void backKey() { backDown_ = true; }

    // Reading.
    std::size_t touchCount() const { return touches_.size(); }
    // Throws std::out_of_range for a bad index.
    const Touch& touch(std::size_t index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* findTouch(int fingerId) const;
    bool hasMousePosition() const { return hasMouse_; }
    Vec2 mousePosition() const { return mouse_; }
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    bool backKeyDown() const { return backDown_; }

    // Ends the frame: clears the edges and drops ended touches.
    void lateUpdate() override { endFrame(); }
    void endFrame();

private:
    static void checkButton(int button, const char* where);
    Touch* find(int fingerId);
    void beginTouch(int fingerId, Vec2 position);
    void moveTouch(int fingerId, Vec2 position);
    void endTouch(int fingerId, Vec2 position);

    std::vector<Touch> touches_;
    Vec2 mouse_;
    bool hasMouse_ = false;
    bool held_[3] = {false, false, false};
    bool down_[3] = {false, false, false};
    bool up_[3] = {false, false, false};
    bool backDown_ = false;
};

} // namespace ns
