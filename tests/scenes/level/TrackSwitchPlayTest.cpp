// Points set ahead of the player by a track switch: the first piece of a junction's branch lies off (a gap
// in the rails at the fork) until the player's train passes the switch, which lays it; the train then runs
// onto that branch without a turn request. A small level built from its file, driven through the level
// controller with real physics, headless.
#include "app/GameSetup.h"
#include "level/DataFileError.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rail.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/level/LevelLoader.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using nlohmann::json;
using ns::Engine;
using ns::LevelData;

namespace {

constexpr float kFrame = 1.f / 60.f;

// 700 m of line along +Z to a junction: its left branch curves away to the left, 21 m of points first, then
// on to the one station; its right one runs straight on into a siding. The left points lie off until the
// switch at 450 m: a train reaching the fork without them would run straight on, off the rails.
json level() {
    return json::parse(R"({"level": 3,
  "track": [{"type": "straight", "length": 700},
            {"type": "junction", "id": "yard", "correct": "left", "default": "left", "indicator": 0,
             "left": [{"type": "curve", "radius": 300, "angle": 4, "turn": "left"},
                      {"type": "curve", "radius": 300, "angle": 11, "turn": "left"},
                      {"type": "straight", "length": 800}],
             "right": [{"type": "straight", "length": 300}]}],
  "train": {"distance": 120, "coaches": 1},
  "stations": [{"name": "End", "branch": "yard.left", "distance": 1450}],
  "tracksOff": ["Piece 1L0"],
  "trackSwitches": [{"distance": 450, "enable": ["Piece 1L0"]}]})");
}

struct Play {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    LevelData data;
    ns::LevelBuilder::Result built;
    std::vector<std::string> requests;

    explicit Play(const json& doc) : data(ns::LevelLoader::parse(doc.dump(), "Test.json")) {
        engine.scenes().add("Level3", [this](Engine& e) { built = ns::LevelBuilder::build(e, data); });
        // The result screens are not registered: the level's objects stay readable after its end.
        engine.scenes().onUnknownSceneRequested([this](const std::string& n) { requests.push_back(n); });
        engine.scenes().loadSceneNow("Level3");
        engine.frame(kFrame);
    }
    ns::TrainController& ctrl() { return *ns::TrainController::instance; }
    ns::Vec3 loco() { return ctrl().Scon->engineRb->gameObject().transform().position(); }
    // One frame at about `top` units.
    void drive(float top) {
        const float v = ctrl().Scon->CurSpeed;
        if (v > top + 3.f)
            ctrl().HaltBreak();
        else {
            const float a = v < top ? 1.f : 0.f;
            ctrl().AccelSlider.get()->getComponent<ns::Slider>()->setValue(a);
            ctrl().Accel = a;
        }
        engine.frame(kFrame);
    }
    // The piece under the locomotive's wheels.
    std::string rail() {
        for (auto* g : ctrl()
                           .Scon->engineRb->gameObject()
                           .transform()
                           .root()
                           .gameObject()
                           .getComponentsInChildren<ns::RailGuide>())
            if (g->currentRail()) return g->currentRail()->gameObject().name();
        return "";
    }
    ns::GameObject& points() {
        const auto& segs = data.geometry->segments();
        for (std::size_t i = 0; i < segs.size(); ++i)
            if (segs[i].name == "Piece 1L0") return *built.track.pieces.at(i);
        throw std::logic_error("no points piece");
    }
};

bool drawn(ns::GameObject& o) {
    auto renderers = o.getComponentsInChildren<ns::MeshRenderer>(true);
    return !renderers.empty() &&
           std::all_of(renderers.begin(), renderers.end(), [](auto* r) { return r->gameObject().activeInHierarchy(); });
}

} // namespace

TEST(TrackSwitchPlay, PointsLaidAheadOfThePlayerTakeTheTrainOntoTheirBranch) {
    Play p(level());
    ns::GameObject& points = p.points();
    EXPECT_FALSE(drawn(points)) << "a gap at the fork before the switch";
    EXPECT_FALSE(points.getComponent<ns::Rail>()->isGuiding());
    for (int f = 0; f < 60 * 120 && p.loco().z < 440.f; ++f)
        p.drive(40.f);
    EXPECT_FALSE(drawn(points));
    // The switch lays the points as the engine passes it.
    for (int f = 0; f < 60 * 10 && p.loco().z < 470.f; ++f)
        p.drive(40.f);
    EXPECT_TRUE(drawn(points));
    EXPECT_TRUE(points.getComponent<ns::Rail>()->isGuiding());
    // No turn request: beyond the fork the train follows the points onto the left branch, curving away from
    // the straight line it would have run off along, on to the station.
    for (int f = 0; f < 60 * 120 && p.loco().z < 900.f; ++f)
        p.drive(40.f);
    EXPECT_GT(p.loco().z, 900.f);
    EXPECT_LT(p.loco().x, -30.f);
    EXPECT_EQ(p.rail(), "Piece 1L2");
    EXPECT_EQ(p.ctrl().State, ns::Gamestate::Active);
    for (int f = 0; f < 60 * 300 && p.ctrl().StationsReached == 0; ++f)
        p.drive(p.loco().z > 1300.f ? 8.f : 40.f);
    EXPECT_EQ(p.ctrl().State, ns::Gamestate::LevelCompleted);
}

// The driver's own turn at the junction still wins over the points the switch laid.
TEST(TrackSwitchPlay, TheDriversTurnAtTheJunctionStillWins) {
    Play p(level());
    for (int f = 0; f < 60 * 120 && p.loco().z < 600.f; ++f)
        p.drive(35.f);
    p.ctrl().turnLeft(false);
    for (int f = 0; f < 60 * 60 && p.loco().z < 850.f; ++f)
        p.drive(35.f);
    EXPECT_NEAR(p.loco().x, 0.f, 0.2f);
    EXPECT_EQ(p.rail(), "Piece 1R0") << "on the siding";
    EXPECT_EQ(p.ctrl().State, ns::Gamestate::Active);
}

TEST(TrackSwitchPlay, PointsLeftOffOnTheJourneyNameThePlaceAndTheReason) {
    struct Broken {
        const char* what;
        const char* at;
        json value;
        const char* pointer;
        const char* reason;
    };
    const Broken cases[] = {
        {"no switch", "/trackSwitches", json::array(), "/tracksOff/0", "no track switch on the route"},
        {"switch on the points", "/trackSwitches/0",
         json{{"branch", "yard.left"}, {"distance", 705}, {"enable", {"Piece 1L0"}}}, "/tracksOff/0",
         "no track switch on the route"},
        {"switch on the siding", "/trackSwitches/0",
         json{{"branch", "yard.right"}, {"distance", 800}, {"enable", {"Piece 1L0"}}}, "/tracksOff/0",
         "no track switch on the route"},
        {"no such piece", "/tracksOff/0", "Piece 7", "/tracksOff/0", "no track piece is named"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        json doc = level();
        doc[json::json_pointer(b.at)] = b.value;
        try {
            ns::LevelLoader::parse(doc.dump(), "Points.json");
            ADD_FAILURE() << "loaded";
        } catch (const ns::DataFileError& e) {
            EXPECT_EQ(e.file(), "Points.json");
            EXPECT_EQ(e.pointer(), b.pointer);
            EXPECT_NE(e.reason().find(b.reason), std::string::npos) << e.what();
        }
    }
    // Off on the siding, the journey never meets it.
    json doc = level();
    doc["tracksOff"] = {"Piece 1R0"};
    EXPECT_EQ(ns::LevelLoader::parse(doc.dump(), "Points.json").tracksOff.size(), 1u);
}
