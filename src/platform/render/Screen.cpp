/*
 * Holds a validated pixel size and gives readers a default one when the engine has no Screen.
 */
#include "platform/render/Screen.h"

#include "platform/core/Engine.h"

#include <stdexcept>
#include <string>

namespace ns {

Screen::Screen(int width, int height) {
    setSize(width, height);
}

void Screen::setSize(int width, int height) {
    // Checked before either side is stored, so a refused size leaves the old one whole.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen::setSize: size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is not positive");
    width_ = width;
    height_ = height;
}

const Screen& Screen::of(const Engine& engine) {
    // Static, so the returned reference stays valid after the call.
    static const Screen fallback;
    if (const Screen* s = engine.system<Screen>()) return *s;
    return fallback;
}

} // namespace ns
