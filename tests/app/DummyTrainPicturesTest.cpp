// What a driver sees of the other trains' scenery and the points in the shipped levels, drawn through the
// game's own window: in Level6 the train passing on the neighbouring line is in the picture as it comes
// towards the player; in Level16 the points at "clay" lie open (a gap at the fork) until the player's train
// has left Clayhill and are laid, in the picture, once it passes the switch. Set NS_PICTURES_DIR to keep them.
#include "PictureGame.h"
#include "level/TrainController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/level/LevelLoader.h"
#include "train/TrainSelfControll.h"

#include <functional>

using namespace pictures;

namespace {

GameObject* named(Engine& engine, const std::string& name) {
    for (GameObject* o : engine.objects())
        if (o->name() == name) return o;
    return nullptr;
}

Vec3 locomotive() {
    return TrainController::instance->Scon->engineRb->gameObject().transform().position();
}

// Plays (the autopilot driving, nothing drawn) until `done`, at most `seconds`.
bool playUntil(Game& game, const std::function<bool()>& done, float seconds) {
    for (int f = 0; f < int(seconds * 60.f); f += 10) {
        if (done()) return true;
        game.play(10);
    }
    return done();
}

// Share of the pixels inside the object's drawn box that change when it is left out of the same frame.
float shareOnScreen(Game& game, const Screenshot& with, GameObject& object, const std::string& what) {
    Engine& engine = game.engine();
    Camera* cam = drawingCamera(engine);
    if (!cam) return 0.f;
    const Screen& screen = *engine.system<Screen>();
    std::vector<MeshRenderer*> renderers = object.getComponentsInChildren<MeshRenderer>();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (MeshRenderer* r : renderers) {
        const Bounds b = r->mesh->bounds();
        for (int k = 0; k < 8; ++k) {
            const Vec3 local{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
            const Vec3 p = cam->worldToScreenPoint(r->gameObject().transform().transformPoint(local), screen);
            if (p.z <= cam->nearClipPlane) continue;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    const Box box{std::max(0, int(x0)), std::max(0, int(y0)), std::min(kWidth - 1, int(x1)),
                  std::min(kHeight - 1, int(y1))};
    return shareChangedWithout(game, with, renderers, box, what + "_without");
}

class DummyTrainPictures : public WindowTest {};

} // namespace

TEST_F(DummyTrainPictures, ATrainPassingOnTheNeighbouringLineIsInTheDriversPicture) {
    Game game;
    game.load("Level6");
    Engine& engine = game.engine();
    GameObject* dummy = named(engine, "DummyTrain 2");
    ASSERT_NE(dummy, nullptr);
    EXPECT_FALSE(dummy->activeInHierarchy()) << "out of sight until the player's train comes";
    // It comes towards the player on the left: the picture when its front is 40 to 90 m ahead.
    ASSERT_TRUE(playUntil(
        game,
        [&] {
            if (!dummy->activeInHierarchy()) return false;
            const Vec3 d = dummy->transform().position() - locomotive();
            const Vec3 fwd = TrainController::instance->Scon->engineRb->gameObject().transform().forward();
            const float ahead = Vec3::dot(d, fwd);
            return ahead > 40.f && ahead < 90.f;
        },
        600.f));
    const Screenshot shot = game.draw();
    keep(shot, "Level6_PassingTrain");
    expectNotBlank(shot, "passing train");
    EXPECT_GT(shareOnScreen(game, shot, *dummy, "Level6_PassingTrain"), 0.3f) << "the passing train is not in sight";
}

TEST_F(DummyTrainPictures, ThePointsAreLaidInThePictureAsThePlayerPassesTheSwitch) {
    Game game;
    game.load("Level16");
    Engine& engine = game.engine();
    const LevelData level = LevelLoader::load(std::filesystem::path(NS_DATA_DIR) / "levels" / "Level16.json");
    ASSERT_EQ(level.tracksOff.size(), 1u);
    GameObject* points = named(engine, level.tracksOff[0].name);
    ASSERT_NE(points, nullptr);
    const LevelData::Switch* laying = nullptr;
    for (const auto& s : level.switches)
        if (s.track && std::find(s.enable.begin(), s.enable.end(), level.tracksOff[0].name) != s.enable.end())
            laying = &s;
    ASSERT_NE(laying, nullptr);
    const LevelData::Switch& sw = *laying;
    const auto route = level.geometry->route(level.correctChoices());
    auto along = [&] { return level.geometry->offset(route, locomotive()).distance; };
    // Leaving Clayhill, short of the switch: the points lie open.
    ASSERT_TRUE(playUntil(
        game, [&] { return along() > sw.at.distance - 40.f; }, 900.f));
    EXPECT_FALSE(points->activeInHierarchy());
    keep(game.draw(), "Level16_PointsOpen");
    // Past it: laid, and in the driver's picture as the train comes up to the fork.
    float fork = 0.f;
    for (const auto& j : level.junctions)
        if (j.id == "clay") fork = j.fork.distance;
    ASSERT_GT(fork, sw.at.distance);
    ASSERT_TRUE(playUntil(
        game, [&] { return along() > fork - 90.f; }, 120.f));
    ASSERT_TRUE(points->activeInHierarchy());
    const Screenshot shot = game.draw();
    keep(shot, "Level16_PointsLaid");
    expectNotBlank(shot, "points laid");
    // Their rails and sleepers show at the fork; most of their box is the other branch's bed, drawn either way.
    EXPECT_GT(shareOnScreen(game, shot, *points, "Level16_PointsLaid"), 0.005f) << "the laid points are not in sight";
}
