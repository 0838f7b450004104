/*
 * Opens the SDL window and its OpenGL 3.3 core context, and keeps both until destruction. The
 * constructor checks the size and the display, sets the GL attributes, then creates window and
 * context in that order, throwing through fail() when a step cannot go on. Afterwards the frame
 * loop passes events to handleEvent(), copies the pixel size into the Screen with feed() and shows
 * the finished frame with swap(). The fullscreen flag follows what SDL accepted.
 */
#include "platform/window/Window.h"

#include "platform/render/Screen.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>

namespace ns {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("window: " + what);
}

} // namespace

Window::Window() : Window(Options{}) {}

Window::Window(const Options& o) {
    if (o.width <= 0 || o.height <= 0)
        fail("size " + std::to_string(o.width) + " x " + std::to_string(o.height) + " is not positive");
    // Without a display SDL would quietly pick an off-screen driver and run a game nobody sees. A driver
    // asked for by name (SDL_VIDEODRIVER, e.g. kmsdrm on a console) is the player's choice.
    auto set = [](const char* var) {
        // A variable that is set but empty counts as missing, so DISPLAY="" still ends in the "no
        // display" error.
        const char* v = std::getenv(var);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
        fail("no display: set DISPLAY or run under Xvfb");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string why = SDL_GetError();
        fail("cannot start SDL video (" + why + "); check DISPLAY, or run under Xvfb");
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    // The destructor does not run when this constructor throws, so each failure from here on
    // undoes the earlier steps by hand. The error text is copied first, because the clean-up calls
    // may replace SDL's message.
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("cannot open a window with OpenGL: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("no OpenGL 3.3 core context (the game needs OpenGL 3.3; with Mesa, LIBGL_ALWAYS_SOFTWARE=1 gives one): " +
             why);
    }
    fullscreen_ = o.fullscreen;
    // Late vsync where the driver has it, else plain vsync; a driver with neither just runs unsynced.
    if (o.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

// Reverse order of creation: the context needs its window, and both need the video subsystem.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::handleEvent(const SDL_Event& e) {
    // Repeats are skipped, otherwise holding F11 would flip the mode back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode k = e.key.keysym.sym;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
            setFullscreen(!fullscreen_);
            return true;
        }
    }
    // Resizes need no handling here, since feed() asks for the size itself.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) return true;
    return false;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // SDL returns 0 on success; after a refusal the flag keeps the old mode, so the next toggle
    // tries again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::feed(Screen& screen) const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A minimised window reports 0 x 0; the game keeps its last size rather than a degenerate one.
    if (w > 0 && h > 0 && (w != screen.width() || h != screen.height())) screen.setSize(w, h);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::glRenderer() const {
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, from which a std::string must not be built.
    return s ? s : "";
}

} // namespace ns
