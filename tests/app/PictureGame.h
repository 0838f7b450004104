// A level played in-process and drawn through the game's own window, for picture tests: the autopilot
// drives, frames are 1/60 s, and each picture is read back from the window. Set NS_PICTURES_DIR to keep the
// pictures (PNG) for a look by eye.
#pragma once

#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "level/CamView.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RuntimeImages.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/TextureSet.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace pictures {

using namespace ns;

constexpr int kWidth = 1280, kHeight = 800;
constexpr float kFrame = 1.f / 60.f;

inline float luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Pixels from the bottom-left, as screen points are; the picture's rows run from the top.
inline Color at(const Screenshot& s, int x, int yFromBottom) {
    return s.pixel(std::clamp(x, 0, s.width() - 1), std::clamp(s.height() - 1 - yFromBottom, 0, s.height() - 1));
}

struct Box {
    int x0, y0, x1, y1; // pixels, bottom-left origin, inclusive
    int area() const { return std::max(0, x1 - x0 + 1) * std::max(0, y1 - y0 + 1); }
};

class Game {
public:
    explicit Game(std::uint64_t seed = 1, int train = 1) : engine_(options(seed)) {
        engine_.log().setEcho(true, Log::Level::Error);
        prefsFile_ = std::filesystem::temp_directory_path() /
                     ("ns_pictures_" + std::to_string(::getpid()) + "_" + std::to_string(seed) + ".db");
        std::filesystem::remove(prefsFile_);
        app::GameSetup::Options setup = app::GameSetup::defaults();
        setup.pilot = app::GameSetup::Pilot{};
        setup.prefsFile = prefsFile_;
        setup.prefs = {{"IsgameStarted", std::string("true")}, {"SelTrain", train}};
        const app::GameSetup::Installed systems = app::GameSetup::install(engine_, setup);
        autopilot_ = systems.autopilot;
        systems.screen->setSize(kWidth, kHeight);
        app::registerGameScenes(engine_);
        textures_ = std::make_unique<TextureSet>(engine_.log());
        scene_ = std::make_unique<SceneRenderer>(*textures_, engine_.log());
        app::WindowedRunner::addGameSkies(*scene_, *textures_);
        ui_ = std::make_unique<UiRenderer>(*textures_);
    }
    ~Game() {
        ui_.reset();
        scene_.reset();
        textures_.reset();
        std::filesystem::remove(prefsFile_);
    }

    Engine& engine() { return engine_; }
    void load(const std::string& scene) { engine_.scenes().loadSceneNow(scene); }
    // Frames of play, the autopilot driving, nothing drawn.
    // The level's view switched as the camera button does it: the controller's view, then the train's cameras.
    void showView(TrainController& c, CamView v) {
        c.CurCamView = v;
        c.TrainOnTrack.get()->sendMessage("SetCam");
    }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            autopilot_->act();
            engine_.frame(kFrame);
        }
    }
    // Frames with nobody at the controls (a test's own input in them).
    void idle(int frames) {
        for (int i = 0; i < frames; ++i)
            engine_.frame(kFrame);
    }
    Screenshot draw() { return draw(kWidth, kHeight); }
    // A smaller window's picture, drawn in the corner of this one (the game's screen set to its size first).
    Screenshot draw(int width, int height) {
        // The pictures the game made while it ran (the track's sleeper texture), as the window takes them.
        if (auto* images = engine_.system<RuntimeImages>())
            for (const RuntimeImages::Picture& p : images->takeNew())
                textures_->add(p.name, p.width, p.height, p.rgba.data(), TextureSet::Options{p.tiles, true});
        scene_->render(engine_, width, height);
        ui_->draw(engine_, width, height);
        Screenshot shot = Screenshot::capture(width, height);
        window().swap();
        return shot;
    }

    static Window& window() {
        static std::unique_ptr<Window> w = [] {
            Window::Options o;
            o.width = kWidth;
            o.height = kHeight;
            o.vsync = false;
            o.title = "world pictures";
            return std::make_unique<Window>(o);
        }();
        return *w;
    }

private:
    static Engine::Options options(std::uint64_t seed) {
        Engine::Options o;
        o.seed = seed;
        o.realtime = Time::Realtime::Frames;
        return o;
    }

    Engine engine_;
    app::Autopilot* autopilot_ = nullptr;
    std::filesystem::path prefsFile_;
    std::unique_ptr<TextureSet> textures_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
};

// The fixture of every picture test: the game's window, which needs an X display.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "these pictures need an X display; tools/test.sh starts Xvfb";
        Game::window();
    }
};

inline void keep(const Screenshot& s, const std::string& name) {
    if (const char* dir = std::getenv("NS_PICTURES_DIR"); dir && *dir)
        s.savePng(std::filesystem::path(dir) / (name + ".png"));
}

// Share of the box's pixels that change when these renderers are left out of the same frame; the picture
// without them is kept as `keptAs`.
inline float shareChangedWithout(Game& game, const Screenshot& with, const std::vector<MeshRenderer*>& renderers,
                                 const Box& box, const std::string& keptAs) {
    if (box.area() <= 0) return 0.f;
    for (MeshRenderer* r : renderers)
        r->setEnabled(false);
    const Screenshot without = game.draw();
    for (MeshRenderer* r : renderers)
        r->setEnabled(true);
    keep(without, keptAs);
    int changed = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const Color a = at(with, x, y), b = at(without, x, y);
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f) ++changed;
        }
    return float(changed) / float(box.area());
}

// A real picture: many colours and a spread of brightness, not a cleared screen.
inline void expectNotBlank(const Screenshot& s, const std::string& what) {
    std::set<std::uint32_t> colours;
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = 0; y < s.height(); y += 16)
        for (int x = 0; x < s.width(); x += 16) {
            const Color c = s.pixel(x, y);
            colours.insert(std::uint32_t(c.r * 31) << 10 | std::uint32_t(c.g * 31) << 5 | std::uint32_t(c.b * 31));
            const double l = luminance(c);
            sum += l, sq += l * l, ++n;
        }
    const double mean = sum / n, sd = std::sqrt(std::max(0.0, sq / n - mean * mean));
    EXPECT_GT(colours.size(), 40u) << what << ": nearly flat";
    EXPECT_GT(sd, 0.05) << what << ": no contrast";
    EXPECT_GT(mean, 0.08) << what << ": nearly black";
}

inline Camera* drawingCamera(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : Camera::allCameras(engine))
        if (c->enabled() && c->gameObject().activeInHierarchy() && (!best || c->depth >= best->depth)) best = c;
    return best;
}

} // namespace pictures
