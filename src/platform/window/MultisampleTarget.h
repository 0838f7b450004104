// An off-screen colour and depth buffer with several samples a pixel, drawn into in place of the window
// and then resolved into it, so the edges of the scene come out smooth. Remade when the size changes.
// Needs a current GL context.
#pragma once

#include <epoxy/gl.h>

namespace ns {

class MultisampleTarget {
public:
    // `samples` is capped at what the driver offers.
    explicit MultisampleTarget(int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds a width x height target for drawing; false (and nothing bound) when the driver cannot make one.
    bool bind(int width, int height);
    // Averages the samples into framebuffer `target` (0: the window) and binds that for drawing.
    void resolveTo(GLuint target);
    int samples() const { return samples_; }
    GLuint framebuffer() const { return fbo_; }

private:
    void release();

    int samples_;
    int width_ = 0, height_ = 0;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    bool broken_ = false;
};

} // namespace ns
