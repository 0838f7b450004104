// The game's window: an SDL window with an OpenGL 3.3 core context, resizable, with a fullscreen toggle
// (F11, Alt+Enter). Opening it throws std::runtime_error with a message a player can act on (no display,
// no GL 3.3). One window per process: SDL's video part is started and stopped with it.
#pragma once

#include <SDL.h>

#include <string>

namespace ns {

class Screen;

class Window {
public:
    struct Options {
        std::string title = "Next Stop";
        int width = 1280;
        int height = 800;
        bool vsync = true;
        bool fullscreen = false;
    };

    Window();
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window's own events (fullscreen keys, resizes). True when the event was used up here; everything
    // else belongs to the game's input.
    bool handleEvent(const SDL_Event& event);
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    // The size of the drawable area in pixels (larger than the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    // Gives the screen the drawable size (called every frame, so resizes reach the game).
    void feed(Screen& screen) const;

    void swap();
    SDL_Window* sdlWindow() const { return window_; }
    // The GL renderer's name as the driver gives it ("llvmpipe ..." for Mesa's software renderer).
    std::string glRenderer() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
};

} // namespace ns
