// A GL 3.3 core context on a hidden SDL window, shared by the UI drawing tests, and an offscreen framebuffer
// of any size to draw into and read back (bottom row first, so a pixel's index is its screen position).
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace uitest {

struct Rgba {
    int r, g, b, a;
};

// Opens the display and the context once per test binary; fails the test (never skips) without a display.
inline bool glContext(std::string& error) {
    static std::string failure;
    static bool ready = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            failure = std::string("no display: set DISPLAY or run under Xvfb (") + SDL_GetError() + ")";
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_Window* w = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!w) {
            failure = std::string("no window: ") + SDL_GetError();
            return false;
        }
        if (!SDL_GL_CreateContext(w)) {
            failure = std::string("no GL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        return true;
    }();
    error = failure;
    return ready;
}

class Target {
public:
    Target(int w, int h) : w_(w), h_(h) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, rb_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, w, h);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &rb_);
        glDeleteFramebuffers(1, &fbo_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void read() {
        pixels_.resize(static_cast<std::size_t>(w_ * h_ * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    Rgba at(int x, int y) const {
        const std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * w_ + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int w_, h_;
    GLuint fbo_ = 0, rb_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace uitest
