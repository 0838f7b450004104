// Runs the game in a window: real-time frames (each the measured time since the last, at most 0.1 s), SDL
// events pumped before each frame (quit and the window's own here, the rest to SdlInput, so Escape reaches
// the game as the back key), every camera and then the UI drawn after it. With --screenshot it renders
// --frames frames of exactly 1/60 s instead (so the picture repeats), saves the last one and stops.
#pragma once

#include "app/CommandLine.h"
#include "app/RunReport.h"
#include "platform/window/GraphicsQuality.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace ns {
class Engine;
class SceneRenderer;
class SdlInput;
class TextureSet;
class UiRenderer;
class Window;
} // namespace ns

namespace ns::app {

class WindowedRunner {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;
    static constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;
    static constexpr int kDefaultScreenshotFrames = 1;
    // A windowed start without --scene opens the first scene of the build list (the start-up scene).
    static std::string startScene(Engine& engine);

    using ReportFiller = std::function<void(Engine&, RunReport&)>;

    // Opens the window and the renderer: std::runtime_error with the reason when it cannot, before the game
    // has touched anything.
    WindowedRunner(Engine& engine, const Options& options);
    ~WindowedRunner();

    void setReportFiller(ReportFiller filler) { filler_ = std::move(filler); }
    // Runs before every frame, after the window's events (the autopilot plays there).
    void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    // The engine must hold a PointerInput and a KeyInput by now (SdlInput feeds them). Loads the first scene
    // and runs until the window is closed, the game asks for an --until scene or one this build
    // does not have, the
    // --max-seconds of game time are up, or the screenshot is taken.
    RunReport run();

    // The skies the weather picks by name ("DaySky", "EveningSky", "RainSky", "SnowSky", "SnowRainSky").
    static void addGameSkies(SceneRenderer& renderer, TextureSet& textures);
    // Hands the pictures the scenes made since the last call (RuntimeImages) to the renderer's textures.
    static void takeNewImages(Engine& engine, TextureSet& textures);

    // The graphics quality of this run: --quality, else the store's "GraphicsQuality" (1 high, 0 low), else
    // the renderer's default (high on a hardware renderer, low on a software one).
    static GraphicsQuality chooseQuality(Engine& engine, const Options& options, const std::string& glRenderer);

private:
    void applyQuality();

    // Fullscreen and the screen saver as the game asks for them (DisplaySettings), each frame.
    void syncDisplay();
    bool shownFullscreen_ = false;
    bool screenSaverOff_ = false;
    Engine& engine_;
    const Options& options_;
    ReportFiller filler_;
    std::function<void()> beforeFrame_;
    bool qualityDue_ = false;
    // In this order, so the GL objects go before the context.
    std::unique_ptr<Window> window_;
    std::unique_ptr<TextureSet> textures_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlInput> input_;
    // When the next frame is due, at the target frame rate.
    std::chrono::steady_clock::time_point paceDue_{};
};

} // namespace ns::app
