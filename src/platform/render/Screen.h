// The size of the screen in pixels. The app adds one to the engine and sets it from the window (or leaves
// the headless default, 1280 x 800); cameras and the UI read it through Screen::of.
#pragma once

#include "platform/core/System.h"
#include "platform/render/Vec2.h"

namespace ns {

class Engine;

class Screen : public System {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 800;

    Screen() = default;
    // Throws std::invalid_argument naming the size when either side is not positive.
    Screen(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    void setSize(int width, int height);

    // The engine's Screen, or a 1280 x 800 one when the app added none.
    static const Screen& of(const Engine& engine);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

} // namespace ns
