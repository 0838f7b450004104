// The buffer stops at the end of the line, met as a driver meets them: a short level of one station, the
// doors worked and the throttle set with the pointer on the HUD, the train run past the station into the end
// of the line, hard (a crash) or gently (held there, nothing failed).
#include "app/GameSetup.h"
#include "level/CamView.h"
#include "level/DriverCues.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/level/BufferStopBuilder.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelScenes.h"
#include "trackside/BufferStop.h"
#include "train/TrainSelfControll.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// A level 1 of its own: 800 m of straight line, one station at 400 m, the buffers at the end.
struct ShortLine {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ns-buffers-" + std::to_string(::getpid()));
    ShortLine() {
        std::filesystem::create_directories(dir);
        std::ifstream in(std::filesystem::path(NS_DATA_DIR) / "levels" / "tables.json");
        nlohmann::json tables = nlohmann::json::parse(in);
        tables["levels"][0]["TotalStops"] = 1;
        tables["levels"][0]["maxXP"] = 3;
        tables["levels"][0]["TotalTime"] = 600;
        std::ofstream(dir / "tables.json") << tables.dump();
        std::ofstream(dir / "Level1.json") << R"({
          "level": 1,
          "track": [{"type": "straight", "length": 800}],
          "train": {"distance": 80, "coaches": 2},
          "stations": [{"name": "Terminus", "distance": 400}],
          "xpMarkers": [{"distance": 300}]
        })";
    }
    ~ShortLine() { std::filesystem::remove_all(dir); }
};

struct Drive {
    ShortLine line;
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, [this] {
        ns::app::GameSetup::Options o = ns::app::GameSetup::defaults();
        o.levels = line.dir; // its own tables
        return o;
    }());
    ns::Screen& screen = engine.installed<ns::Screen>("Screen");
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    ns::EventSystem& events = engine.installed<ns::EventSystem>("EventSystem");
    std::vector<std::string> requested;
    ns::LevelData data = ns::LevelLoader::load(line.dir / "Level1.json");

    Drive() {
        auto& prefs = ns::PrefsSystem::of(engine);
        prefs.setInt("IsgameStarted", 1);
        prefs.setInt("SelTrain", 1);
        ns::LevelScenes::registerLevels(engine, line.dir);
        engine.scenes().onUnknownSceneRequested([this](const std::string& s) { requested.push_back(s); });
        engine.scenes().loadScene("Level1");
        frame();
    }
    ns::TrainController& c() { return *ns::TrainController::instance; }
    void frame() { engine.frame(1.f / 60.f); }
    bool shown(ns::ObjectId id) {
        ns::GameObject* o = engine.resolve(id);
        return o && o->activeInHierarchy();
    }
    bool shown(const ns::GameObject* o) const { return o && o->activeInHierarchy(); }
    bool until(const std::function<bool()>& done, float seconds) {
        for (int f = 0; f < int(seconds * 60.f) && requested.empty(); ++f) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void tapAt(ns::Vec2 p) {
        input.mouseDown(0, p);
        frame();
        input.mouseUp(0, p);
        frame();
    }
    void tap(ns::GameObject* o) { tapAt(o->getComponent<ns::RectTransform>()->screenRect().center()); }
    // The throttle slider pressed at the height of `value`, as a thumb would.
    void throttle(float value) {
        ns::GameObject* area = engine.find("Handle Slide Area");
        ASSERT_NE(area, nullptr);
        const ns::Rect r = area->getComponent<ns::RectTransform>()->screenRect();
        tapAt({r.x + r.width * 0.5f, r.y + r.height * value});
    }
    void board() {
        ASSERT_TRUE(until([&] { return shown(c().DoorButton); }, 30.f));
        tap(c().DoorButton);
        ASSERT_TRUE(until([&] { return shown(c().DoorButton) && c().DoorCanbeClosed; }, 30.f));
        tap(c().DoorButton);
        ASSERT_TRUE(until([&] { return shown(c().UIControlles) && !c().inAction; }, 10.f));
    }
    // The front of the locomotive, metres along the line.
    float front() {
        ns::GameObject& body = c().Scon->engineRb->gameObject();
        for (ns::BoxCollider* b : body.getComponents<ns::BoxCollider>())
            if (!b->isTrigger()) {
                const ns::Vec3 tip =
                    body.transform().transformPoint(b->center() + ns::Vec3{0.f, 0.f, b->size().z * 0.5f});
                return data.geometry->offset(data.geometry->route(), tip).distance;
            }
        return 0.f;
    }
};

} // namespace

TEST(BufferStops, OneStandsAtTheEndOfTheLine) {
    Drive d;
    ns::GameObject* stops = d.engine.find("BufferStops");
    ASSERT_NE(stops, nullptr);
    ASSERT_EQ(stops->transform().childCount(), 1u);
    const float at = d.data.geometry->offset(d.data.geometry->route(), stops->transform().child(0).position()).distance;
    EXPECT_NEAR(at, 800.f - ns::BufferStopBuilder::kBeamBeforeEnd, 0.1f);
}

TEST(BufferStops, RunningIntoThemAtSpeedIsACrash) {
    Drive d;
    d.board();
    d.throttle(1.f);
    ASSERT_TRUE(d.until([&] { return d.c().State == ns::Gamestate::LevelFailed; }, 200.f)) << "at " << d.front();
    EXPECT_GT(d.front(), 780.f) << "failed before the end of the line";
    EXPECT_EQ(d.c().failTyepe, ns::FailType::Crashed);
    ASSERT_TRUE(d.until([&] { return !d.requested.empty(); }, 20.f));
    EXPECT_EQ(d.requested.front(), "LevelFail");
    EXPECT_EQ(ns::TrainController::levelResult().failName(), "Crashed");
}

TEST(BufferStops, TouchingThemGentlyHoldsTheTrainThere) {
    Drive d;
    d.board();
    d.throttle(1.f);
    // Past the station, brake to a stand and creep up to the buffers.
    ASSERT_TRUE(d.until([&] { return d.front() > 600.f; }, 200.f));
    // The station zone put the driver in the cab, where the levers stand in for the HUD's: back to a view
    // with the HUD brake button and throttle slider.
    d.c().CurCamView = ns::CamView::TrackView;
    d.c().TrainOnTrack.get()->sendMessage("SetCam");
    d.frame();
    d.tap(d.engine.find("BrakeButton"));
    ASSERT_TRUE(d.until([&] { return d.c().Scon->CurSpeed < 1.f; }, 60.f));
    d.throttle(0.15f);
    float fastest = 0.f;
    ASSERT_TRUE(d.until(
        [&] {
            fastest = std::max(fastest, d.c().Scon->CurSpeed);
            return d.front() > 780.f;
        },
        300.f));
    EXPECT_LT(fastest, ns::BufferStop::kHardHit) << "not a gentle touch";
    ASSERT_TRUE(d.until([&] { return d.front() > 790.f && d.c().Scon->CurSpeed < 0.5f; }, 300.f))
        << "at " << d.front() << " m, speed " << d.c().Scon->CurSpeed;
    for (int i = 0; i < 600; ++i)
        d.frame();
    EXPECT_LT(d.front(), 800.5f) << "ran off the end of the line";
    EXPECT_LT(d.c().Scon->CurSpeed, 0.5f);
    EXPECT_NE(d.c().State, ns::Gamestate::LevelFailed);
    EXPECT_TRUE(d.requested.empty());
}
