/*
 * Renders into multisampled renderbuffers and blits them down to a plain framebuffer. For each
 * frame bind() comes first, building the buffers if the size differs from the last, then the
 * caller draws, then resolveTo() copies the colour out.
 */
#include "platform/window/MultisampleTarget.h"

#include <algorithm>

namespace ns {

MultisampleTarget::MultisampleTarget(int samples) {
    // Stays 1 if the query writes nothing, which makes bind() decline.
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::clamp(samples, 1, std::max(1, int(most)));
}

MultisampleTarget::~MultisampleTarget() {
    release();
}

void MultisampleTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names and sizes make a second call harmless and force the next bind() to build again.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool MultisampleTarget::bind(int width, int height) {
    // A single sample would smooth nothing, so the caller is told to draw elsewhere.
    if (broken_ || samples_ < 2 || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        release();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Drawn straight into the window from now on: plain edges rather than no picture.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            broken_ = true;
            return false;
        }
        // Set only once the framebuffer is complete, so a matching size means usable buffers.
        width_ = width, height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void MultisampleTarget::resolveTo(GLuint target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // The scissor box also clips blits, so a camera's partial one would cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

} // namespace ns
