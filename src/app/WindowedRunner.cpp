#include "app/WindowedRunner.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/Screen.h"
#include "platform/window/GraphicsQuality.h"
#include "platform/system/SystemServices.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlInput.h"
#include "platform/window/TextureSet.h"
#include "platform/render/RuntimeImages.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace ns::app {

std::string WindowedRunner::startScene(Engine& engine) {
    return engine.scenes().sceneName(0);
}

void WindowedRunner::addGameSkies(SceneRenderer& renderer, TextureSet& textures) {
    struct Sky {
        const char* name;
        Color ground, horizon, top;
    };
    const Sky skies[] = {
        {"DaySky", {0.55f, 0.6f, 0.55f}, {0.8f, 0.88f, 0.95f}, {0.27f, 0.52f, 0.86f}},
        {"EveningSky", {0.4f, 0.3f, 0.25f}, {0.98f, 0.7f, 0.4f}, {0.36f, 0.32f, 0.55f}},
        {"RainSky", {0.38f, 0.4f, 0.4f}, {0.62f, 0.64f, 0.65f}, {0.42f, 0.45f, 0.5f}},
        {"SnowSky", {0.75f, 0.77f, 0.8f}, {0.86f, 0.88f, 0.9f}, {0.62f, 0.67f, 0.75f}},
        {"SnowRainSky", {0.6f, 0.62f, 0.65f}, {0.76f, 0.78f, 0.8f}, {0.5f, 0.54f, 0.6f}},
    };
    for (const Sky& s : skies) {
        const std::string texture = std::string(s.name) + "Gradient";
        textures.addGradient(texture, s.ground, s.horizon, s.top);
        auto material = makeMaterial(s.name);
        material->mainTexture = texture;
        renderer.addSkybox(material);
    }
}

void WindowedRunner::takeNewImages(Engine& engine, TextureSet& textures) {
    if (auto* images = engine.system<RuntimeImages>())
        for (const auto& p : images->takeNew())
            textures.add(p.name, p.width, p.height, p.rgba.data(), TextureSet::Options{p.tiles, true});
}

GraphicsQuality WindowedRunner::chooseQuality(Engine& engine, const Options& options, const std::string& glRenderer) {
    if (auto q = GraphicsQualities::parse(options.quality)) return *q;
    const PrefStore& prefs = PrefsSystem::of(engine);
    if (prefs.hasKey(GraphicsQualities::kPrefKey)) {
        if (auto q = GraphicsQualities::fromStored(prefs.getInt(GraphicsQualities::kPrefKey))) return *q;
        engine.log().warning(std::string("store key \"") + GraphicsQualities::kPrefKey +
                             "\" is neither 1 (high) nor 0 (low); the renderer's default is used");
    }
    return GraphicsQualities::defaultFor(glRenderer);
}

void WindowedRunner::applyQuality() {
    const GraphicsQuality q = chooseQuality(engine_, options_, window_->glRenderer());
    if (q != renderer_->quality()) {
        renderer_->setQuality(q);
        engine_.log().info(std::string("graphics quality: ") + GraphicsQualities::name(q));
    }
}

WindowedRunner::WindowedRunner(Engine& engine, const Options& options) : engine_(engine), options_(options) {
    Window::Options wo;
    // A screenshot run is not shown to anyone in real time: no reason to wait for the display.
    wo.vsync = options_.screenshot.empty();
    window_ = std::make_unique<Window>(wo);
    textures_ = std::make_unique<TextureSet>(engine_.log());
    renderer_ = std::make_unique<SceneRenderer>(*textures_, engine_.log());
    addGameSkies(*renderer_, *textures_);
    ui_ = std::make_unique<UiRenderer>(*textures_);
}

WindowedRunner::~WindowedRunner() = default;

void WindowedRunner::syncDisplay() {
    DisplaySettings& display = DisplaySettings::of(engine_);
    Window& window = *window_;
    // The window's own key (F11, Alt+Enter) switched it: the game's setting follows, and is kept.
    if (window.fullscreen() != shownFullscreen_) {
        shownFullscreen_ = window.fullscreen();
        display.fullscreen = shownFullscreen_;
        PrefsSystem::of(engine_).setInt("Fullscreen", shownFullscreen_ ? 1 : 0);
    }
    if (display.fullscreen != window.fullscreen()) {
        window.setFullscreen(display.fullscreen);
        shownFullscreen_ = window.fullscreen();
    }
    if (display.neverSleep != screenSaverOff_) {
        screenSaverOff_ = display.neverSleep;
        screenSaverOff_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

RunReport WindowedRunner::run() {
    const bool screenshot = !options_.screenshot.empty();
    Window& window = *window_;
    SceneRenderer& renderer = *renderer_;
    UiRenderer& ui = *ui_;
    Screen* screen = &engine_.installed<Screen>("Screen");
    window.feed(*screen);
    // A screenshot is of the game as the options set it up, whatever the pointer or a controller does
    // meanwhile: it takes no input at all.
    if (!input_ && !screenshot) input_ = std::make_unique<SdlInput>(engine_);
    auto sizeInput = [&] {
        if (!input_) return;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window.sdlWindow(), &ww, &wh);
        input_->setWindowSize(ww, wh, window.drawableWidth(), window.drawableHeight());
    };
    sizeInput();

    RunReport report;
    std::string untilHit;
    engine_.scenes().onLoadRequested([&](const std::string& name) {
        if (untilHit.empty() && std::find(options_.until.begin(), options_.until.end(), name) != options_.until.end())
            untilHit = name;
    });
    // A scene this build does not have yet (a result screen) ends the run there, as headless runs do.
    engine_.scenes().onUnknownSceneRequested([&](const std::string& name) {
        if (untilHit.empty()) untilHit = name;
    });
    // The quality is read again as each scene loads, so the settings panel's choice shows from the next one.
    engine_.scenes().onSceneLoaded([this](const std::string&) { qualityDue_ = true; });
    applyQuality();
    // The UI's pictures paint on a worker thread while the first scene builds.
    ui.startPainting(engine_);
    engine_.scenes().loadSceneNow(options_.scene.empty() ? startScene(engine_) : options_.scene);

    const int shotFrames = std::max(1, options_.frames.value_or(kDefaultScreenshotFrames));
    const double maxSeconds = options_.maxSeconds.value_or(std::numeric_limits<double>::infinity());
    double gameSeconds = 0.0;
    std::int64_t frames = 0;
    bool quit = false;
    auto last = std::chrono::steady_clock::now();
    while (!quit && untilHit.empty() && gameSeconds < maxSeconds) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The window's close button, and the keyboard's quit (Ctrl+Q).
            if (e.type == SDL_QUIT ||
                (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) != 0)) {
                quit = true;
                continue;
            }
            if (window.handleEvent(e)) {
                if (e.type == SDL_WINDOWEVENT) {
                    sizeInput();
                    // Keys let go in another window never send their release here: the input lets go itself.
                    if (input_) input_->handle(e);
                }
                continue;
            }
            if (input_) input_->handle(e);
        }
        if (quit) break;
        syncDisplay();
        window.feed(*screen);

        float dt = kScreenshotFrameSeconds;
        if (!screenshot) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameSeconds);
            last = now;
        }
        if (qualityDue_) {
            qualityDue_ = false;
            applyQuality();
        }
        if (beforeFrame_) beforeFrame_();
        engine_.frame(dt);
        ++frames;
        takeNewImages(engine_, *textures_);
        gameSeconds += dt;

        const int w = window.drawableWidth(), h = window.drawableHeight();
        if (w > 0 && h > 0) {
            renderer.render(engine_, w, h);
            ui.draw(engine_, w, h);
        }
        if (screenshot && frames >= shotFrames) break;
        window.swap();
        // The quit dialog of the menu.
        if (SystemServices::of(engine_).quitRequested()) quit = true;
        // A display that does not pace the frames (no vsync, as under a virtual X server) would let the loop
        // spin hundreds of times a second: keep to the frame rate the game asked for.
        if (!screenshot) {
            const int target = DisplaySettings::of(engine_).targetFrameRate;
            if (target > 0) {
                const auto budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(1.0 / target));
                const auto now = std::chrono::steady_clock::now();
                // The next frame is due a budget after the last one; a frame that ran late resets the beat.
                paceDue_ = std::max(paceDue_ + budget, now);
                if (paceDue_ > now) std::this_thread::sleep_until(paceDue_);
            }
        }
    }
    // The picture is the last frame, also when the game ended the run before --frames were up.
    if (screenshot && !quit) {
        const int w = window.drawableWidth(), h = window.drawableHeight();
        if (frames == 0 || frames < shotFrames) {
            renderer.render(engine_, w, h);
            ui.draw(engine_, w, h);
        }
        Screenshot::capture(w, h).savePng(options_.screenshot);
        window.swap();
    }

    report.scene = untilHit.empty() ? engine_.scenes().activeSceneName() : untilHit;
    report.frames = frames;
    report.gameSeconds = gameSeconds;
    if (filler_) filler_(engine_, report);
    return report;
}

} // namespace ns::app
