// Smooth edges for a renderer where multisampling costs too much (a software one): the scene is drawn into
// an off-screen picture, then copied to the window through a pass that finds the stair steps along edges by
// the brightness of the neighbouring pixels and blends them along the edge. Remade when the size changes. Needs a
// current GL context.
#pragma once

#include "platform/window/GlProgram.h"

#include <epoxy/gl.h>

#include <memory>

namespace ns {

class PostAntialias {
public:
    PostAntialias();
    ~PostAntialias();
    PostAntialias(const PostAntialias&) = delete;
    PostAntialias& operator=(const PostAntialias&) = delete;

    // Binds a width x height picture for drawing; false (and nothing bound) when the driver cannot make one.
    bool bind(int width, int height);
    // Draws the picture, smoothed, into framebuffer `target` (0: the window) and leaves that bound.
    void resolveTo(GLuint target);
    GLuint framebuffer() const { return fbo_; }

private:
    void release();

    std::unique_ptr<GlProgram> program_;
    GLint uScene_ = -1;
    GLuint vao_ = 0;
    int width_ = 0, height_ = 0;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    bool broken_ = false;
};

} // namespace ns
