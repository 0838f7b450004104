// The garage and the level map as a player sees them, drawn through the game's own window: each picture a
// real picture; in the garage, the locomotive on the turntable drawn where it stands and another one shown
// after the next button; on the map, the objective popup over the land with its level picture.
// Set NS_PICTURES_DIR to keep the pictures (PNG) for a look by eye.
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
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

using namespace ns;

namespace {

// The Screen system, the window, both renderers and the capture share this one size, so a
// rectangle from screenRect or worldToScreenPoint can index the pixels of a screenshot without
// scaling.
constexpr int kWidth = 1280, kHeight = 800;

// Both ends belong to the box, hence the +1 in area(). {0, 0, -1, -1} is the empty box: its width
// is -1 - 0 + 1 = 0, and a loop from x0 to x1 never runs.
struct Box {
    int x0, y0, x1, y1; // pixels, bottom-left origin, inclusive
    int area() const { return std::max(0, x1 - x0 + 1) * std::max(0, y1 - y0 + 1); }
};

// Turns a bottom-left row into the screenshot's top-down one: y 0 reads row 799 of 800.
// Coordinates outside the picture are clamped to its edge, so a box may stick out.
Color at(const Screenshot& s, int x, int yFromBottom) {
    return s.pixel(std::clamp(x, 0, s.width() - 1), std::clamp(s.height() - 1 - yFromBottom, 0, s.height() - 1));
}

// The Rec. 709 weights add up to 1, so white gives 1 and the result compares directly with the
// thresholds in the tests.
float luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

void keep(const Screenshot& s, const std::string& name) {
    if (const char* dir = std::getenv("NS_PICTURES_DIR"); dir && *dir)
        s.savePng(std::filesystem::path(dir) / (name + ".png"));
}

// Distinct colours and mean brightness of a box.
std::pair<std::size_t, float> look(const Screenshot& s, const Box& b, int step = 8) {
    std::set<std::uint32_t> colours;
    double sum = 0;
    int n = 0;
    for (int y = b.y0; y <= b.y1; y += step)
        for (int x = b.x0; x <= b.x1; x += step) {
            const Color c = at(s, x, y);
            // Each channel is cut to 5 bits, so 0.5 becomes 15 and white is 32767. Tiny shading
            // differences mostly fall into the same key and do not pass for a rich picture.
            colours.insert(std::uint32_t(c.r * 31) << 10 | std::uint32_t(c.g * 31) << 5 | std::uint32_t(c.b * 31));
            sum += luminance(c), ++n;
        }
    // An empty box took no samples: it yields 0 colours, so a colour-count check on a missing
    // object fails.
    return {colours.size(), n ? float(sum / n) : 0.f};
}

// Share of the box's pixels, each one compared, whose three channel differences add up to more
// than 0.1: 0.04 on every channel (0.12) counts, 0.03 (0.09) does not. An empty box gives 0.
float changedShare(const Screenshot& a, const Screenshot& b, const Box& box) {
    int changed = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const Color p = at(a, x, y), q = at(b, x, y);
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.1f) ++changed;
        }
    return box.area() ? float(changed) / float(box.area()) : 0.f;
}

// One engine with the game's set-up, drawn into the window that the tests share. A test loads a
// scene, advances it with frames(), takes pictures with draw() and measures them inside boxes from
// boxOf() or rectOf().
class Screens {
public:
    Screens() {
        app::GameSetup::install(engine_).screen->setSize(kWidth, kHeight);
        app::registerGameScenes(engine_);
        textures_ = std::make_unique<TextureSet>(engine_.log());
        scene_ = std::make_unique<SceneRenderer>(*textures_, engine_.log());
        app::WindowedRunner::addGameSkies(*scene_, *textures_);
        ui_ = std::make_unique<UiRenderer>(*textures_);
    }
    Engine& engine() { return engine_; }
    PrefStore& prefs() { return PrefsSystem::of(engine_); }
    // Game time moves only here, in fixed steps: 90 frames are 1.5 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.frame(1.f / 60.f);
    }
    // Presses and releases at the middle of the object's rectangle, with a frame after each so the
    // UI sees them apart. The ASSERT leaves only this method; the calling test goes on.
    void click(const std::string& name) {
        GameObject* o = engine_.find(name);
        ASSERT_TRUE(o) << name;
        const Rect r = o->getComponent<RectTransform>()->screenRect(*engine_.system<Screen>());
        const Vec2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        auto& in = *engine_.system<PointerInput>();
        in.mouseMove(p);
        in.mouseDown(0, p);
        frames(1);
        in.mouseUp(0, p);
        frames(1);
    }
    // Does not advance the engine, so two draws in a row differ only by what the test changed
    // between them. The UI is drawn second, over the scene.
    Screenshot draw() {
        scene_->render(engine_, kWidth, kHeight);
        ui_->draw(engine_, kWidth, kHeight);
        // Read before the swap, because the back buffer's contents are undefined after it.
        Screenshot shot = Screenshot::capture(kWidth, kHeight);
        window()->swap();
        return shot;
    }
    // The screen box of an object's renderers through the main camera.
    Box boxOf(const std::string& name) {
        GameObject* o = engine_.find(name);
        Camera* cam = Camera::main(engine_);
        if (!o || !cam) return {0, 0, -1, -1};
        // The limits start inside out: with no renderer below the object they stay that way and
        // the box has area 0.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (MeshRenderer* r : o->getComponentsInChildren<MeshRenderer>()) {
            const Bounds b = r->mesh->bounds();
            for (int k = 0; k < 8; ++k) {
                // The three bits of k choose min or max per axis; k = 5 is max x, min y, max z.
                // All eight corners are needed since a turned object can have any of them
                // outermost on screen.
                const Vec3 local{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
                const Vec3 p = cam->worldToScreenPoint(r->gameObject().transform().transformPoint(local));
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        return {std::max(0, int(x0)), std::max(0, int(y0)), std::min(kWidth - 1, int(x1)),
                std::min(kHeight - 1, int(y1))};
    }
    // Drawn in by 4 pixels on each side, so the border and what lies next to it stay out of the
    // measurement.
    Box rectOf(const std::string& name) {
        GameObject* o = engine_.find(name);
        if (!o) return {0, 0, -1, -1};
        const Rect r = o->getComponent<RectTransform>()->screenRect(*engine_.system<Screen>());
        return {int(r.xMin()) + 4, int(r.yMin()) + 4, int(r.xMax()) - 4, int(r.yMax()) - 4};
    }
    void setDrawn(const std::string& name, bool on) {
        if (GameObject* o = engine_.find(name))
            for (MeshRenderer* r : o->getComponentsInChildren<MeshRenderer>())
                r->setEnabled(on);
    }

    // Created on first use and kept across the tests of the suite; vsync is off so a swap does not
    // wait for the display.
    static std::unique_ptr<Window>& window() {
        static std::unique_ptr<Window> w;
        if (!w) {
            Window::Options o;
            o.width = kWidth;
            o.height = kHeight;
            o.vsync = false;
            o.title = "front-end pictures";
            w = std::make_unique<Window>(o);
        }
        return w;
    }

private:
    // Destroyed in reverse order: the renderers go before the texture set they were built with,
    // and the engine goes last.
    Engine engine_;
    std::unique_ptr<TextureSet> textures_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
};

class FrontEndPictures : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no window is tried
        // without a display.
        ASSERT_TRUE(display && *display) << "these pictures need an X display; tools/test.sh starts Xvfb";
        Screens::window();
    }
    static void TearDownTestSuite() { Screens::window().reset(); }
};

} // namespace

TEST_F(FrontEndPictures, GarageShowsTheLocomotiveOnTheTurntableAndTheNextOneAfterPaging) {
    Screens s;
    s.prefs().setInt("TotalMoney", 1500);
    s.engine().scenes().loadSceneNow("TrainSelection");
    s.frames(90);
    const Screenshot first = s.draw();
    keep(first, "garage_locomotive1");
    const Box whole{0, 0, kWidth - 1, kHeight - 1};
    EXPECT_GT(look(first, whole).first, 40u);
    const Box loco = s.boxOf("Train1");
    // A tenth of the view is 102400 pixels.
    ASSERT_GT(loco.area(), kWidth * kHeight / 10) << "the locomotive fills a good part of the view";
    // Only the renderers are switched off and no frame passes, so the locomotive is the only thing
    // that differs between the two pictures.
    s.setDrawn("Train1", false);
    const Screenshot bare = s.draw();
    s.setDrawn("Train1", true);
    EXPECT_GT(changedShare(first, bare, loco), 0.4f) << "the locomotive is drawn where it stands";

    s.click("NextButton");
    s.frames(60);
    const Screenshot second = s.draw();
    keep(second, "garage_locomotive2");
    // Measured in the first locomotive's box, where both pictures show the turntable.
    EXPECT_GT(changedShare(first, second, loco), 0.3f) << "another locomotive on the turntable";
    EXPECT_GT(look(second, s.rectOf("PriceParent")).first, 4u) << "the price tag of a locked locomotive";
}

TEST_F(FrontEndPictures, MapShowsTheLandAndTheObjectivePopupWithItsPicture) {
    Screens s;
    s.prefs().setInt("LevelsUnlocked", 3);
    s.engine().scenes().loadSceneNow("LevelSelection");
    s.frames(150);
    const Screenshot shot = s.draw();
    keep(shot, "map_popup");
    const Box whole{0, 0, kWidth - 1, kHeight - 1};
    EXPECT_GT(look(shot, whole).first, 40u);
    const float panelLight = look(shot, s.rectOf("ObjectivePopUp")).second;
    // A strip at the left edge, 181 pixels wide; the default step of 8 takes 23 x 88 samples from
    // it.
    const float landLight = look(shot, {0, 0, 180, 700}).second;
    EXPECT_LT(panelLight, 0.35f) << "the dark popup panel";
    // Relative to the panel in the same picture: a panel at 0.30 needs land brighter than 0.50.
    EXPECT_GT(landLight, panelLight + 0.2f) << "the bright land beside it";
    // Step 4 takes about four times as many samples as the default, for a smaller picture.
    EXPECT_GT(look(shot, s.rectOf("LevelImage"), 4).first, 6u) << "the level's picture";
}
