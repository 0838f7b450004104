// Details of the line as a player meets them, drawn through the game's own window: the diamond where an AI
// line crosses the player's, a level crossing's road flush with the rail heads, the headlight's pool on the
// line ahead at dusk, and the driver's view with the HUD trimmed to what the cab does not show.
// Set NS_PICTURES_DIR to keep the pictures (PNG) for a look by eye.
#include "app/PictureGame.h"
#include "environment/ChangingWeather.h"
#include "level/CamView.h"
#include "level/TrainController.h"
#include "platform/render/Rect.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "scenes/art/DiamondArt.h"
#include "scenes/art/LevelArt.h"
#include "scenes/art/TrackArt.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/track/TrackBuilder.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

using namespace ns;
using namespace pictures;

namespace {

LevelData levelData(const std::string& name) {
    return LevelLoader::load(std::filesystem::path(NS_DATA_DIR) / "levels" / (name + ".json"));
}

// A camera of our own at `eye` looking at `target`, drawn over the level's views, with the HUD out of the way.
Camera& lookAt(Engine& engine, const Vec3& eye, const Vec3& target, float fov = 50.f) {
    GameObject& o = engine.createObject("PictureCamera");
    o.transform().setPosition(eye);
    o.transform().setRotation(Quat::lookRotation(target - eye));
    auto& cam = o.addComponent<Camera>();
    cam.depth = 100.f;
    cam.fieldOfView = fov;
    cam.nearClipPlane = 0.05f;
    if (GameObject* hud = engine.find("HUDCanvas")) hud->setActive(false);
    return cam;
}

Color pixelOf(const Screenshot& s, const Camera& cam, const Vec3& world) {
    const Vec3 p = cam.worldToScreenPoint(world, Screen::of(cam.engine()));
    return at(s, int(std::lround(p.x)), int(std::lround(p.y)));
}

class LineDetailPictures : public WindowTest {};

} // namespace

TEST_F(LineDetailPictures, AnAiLineCrossesThePlayersLineOnADiamond) {
    const LevelData level = levelData("Level3");
    ASSERT_FALSE(level.signals.empty());
    const LevelData::AiTrain& ai = level.signals.front().train;
    ASSERT_TRUE(ai.crosses());
    const Vec3 v = ai.lineStart.forward(), rv = ai.lineStart.right();
    const Vec3 point = ai.lineStart.position + v * ai.crossingAt;
    const TrackGeometry& g = *level.geometry;
    const auto route = g.route(level.signals.front().at.choices);
    const TrackGeometry::Sample here = g.at(route, g.offset(route, point).distance);
    const Vec3 u = here.pose.forward(), ru = here.pose.right();
    Game game;
    game.load("Level3");
    game.play(2);
    Engine& engine = game.engine();
    const Camera& above = lookAt(engine, here.point + Vec3{0.f, 5.f, 0.f} - u * 0.5f, here.point, 55.f);
    const Screenshot shot = game.draw();
    keep(shot, "Diamond_Above");
    // Where each of the AI line's rails meets each of the player's: a crossing piece at the rail heads, and on
    // all four sides of it the flangeway gap in the rail that runs into it.
    const float half = TrackBuilder::kGauge * 0.5f, rw = TrackBuilder::kRailWidth * 0.5f;
    const float sinA = std::fabs(Vec3::dot(u, rv));
    ASSERT_GT(sinA, 0.3f);
    auto colourGap = [](const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    int pieces = 0, gaps = 0;
    for (float xp : {-half, half})
        for (float xa : {-half, half}) {
            // The meeting point: on the player's rail xp, and xa to the right of the AI line's centre.
            const Vec3 onP = here.point + ru * xp;
            const float along = (xa - Vec3::dot(onP - point, rv)) / Vec3::dot(u, rv);
            const Vec3 meet = onP + u * along;
            // The rail head a little way off the meeting point, on the player's rail and on the AI rail.
            const Color headP = pixelOf(shot, above, meet + u * 0.4f), headA = pixelOf(shot, above, meet + v * 0.4f);
            pieces += colourGap(pixelOf(shot, above, meet), headP) < 0.15f;
            const float gap = (rw + DiamondArt::kFlangeway * 0.5f) / sinA;
            for (float side : {-1.f, 1.f}) {
                gaps += colourGap(pixelOf(shot, above, meet + u * (side * gap)), headP) > 0.15f;
                gaps += colourGap(pixelOf(shot, above, meet + v * (side * gap)), headA) > 0.15f;
            }
        }
    EXPECT_EQ(pieces, 4) << "no crossing piece where the rails meet";
    EXPECT_EQ(gaps, 16) << "rails run on through the diamond without flangeways";
    // Inside the diamond, no AI sleepers: between the player's sleepers the ballast shows.
    lookAt(engine, point + Vec3{0.f, 1.6f, 0.f} - v * 12.f + rv * 1.f, point);
    keep(game.draw(), "Diamond_Low");
}

TEST_F(LineDetailPictures, ACrossingRoadLiesFlushWithTheRailHeads) {
    const LevelData level = levelData("Level1");
    ASSERT_FALSE(level.crossings.empty());
    const TrackGeometry::Sample s = level.crossings.front().at.sample;
    Game game;
    game.load("Level1");
    game.play(2);
    Engine& engine = game.engine();
    const Vec3 f = s.pose.forward(), r = s.pose.right();
    // From above the road: across its whole width each rail head shows, with the dark flangeway groove on its
    // inner side between it and the deck.
    const Camera& above = lookAt(engine, s.point + Vec3{0.f, 6.f, 0.f} - f * 0.6f, s.point, 55.f);
    const Screenshot shot = game.draw();
    keep(shot, "Road_Above");
    const float g = TrackBuilder::kGauge * 0.5f, rw = TrackBuilder::kRailWidth * 0.5f;
    const float fw = LevelArt::kFlangeway;
    int rails = 0, grooves = 0, n = 0;
    for (float w = -LevelArt::kRoadHalfWidth + 1.f; w <= LevelArt::kRoadHalfWidth - 1.f; w += 0.5f)
        for (float c : {-g, g}) {
            const float inward = c < 0.f ? 1.f : -1.f;
            const Vec3 along = s.point + f * w;
            const float deck = luminance(pixelOf(shot, above, along + r * (c + inward * 0.3f)));
            const float head = luminance(pixelOf(shot, above, along + r * c));
            const float groove = luminance(pixelOf(shot, above, along + r * (c + inward * (rw + fw * 0.5f))));
            rails += head > deck * 1.3f;
            grooves += groove < deck * 0.75f;
            ++n;
        }
    EXPECT_EQ(rails, n) << "rail heads hidden by the road";
    EXPECT_EQ(grooves, n) << "no flangeway beside the rail heads";
    // From the road, as a car driver sees it, and from the line.
    lookAt(engine, s.point + r * 9.f + f * 3.f + Vec3{0.f, 1.6f, 0.f}, s.point);
    keep(game.draw(), "Road_FromTheRoad");
    lookAt(engine, s.point - f * 14.f + Vec3{0.f, 2.6f, 0.f}, s.point);
    keep(game.draw(), "Road_AlongTheLine");
    lookAt(engine, s.point - f * 60.f + Vec3{0.f, 3.f, 0.f}, s.point, 60.f);
    keep(game.draw(), "Road_Driver60");
}

TEST_F(LineDetailPictures, AtDuskTheHeadlightLightsTheLineAhead) {
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        Game game(seed);
        game.load("Level1");
        game.play(1);
        if (game.engine().findObjectsOfType<ChangingWeather>().front()->look() != ChangingWeather::Look::Evening)
            continue;
        game.play(60 * 14);
        Engine& engine = game.engine();
        TrainController* c = TrainController::instance.get();
        ASSERT_NE(c, nullptr);
        game.showView(*c, CamView::DriveView);
        game.play(2);
        GameObject* lamp = c->LightObj.get();
        ASSERT_NE(lamp, nullptr);
        ASSERT_FALSE(lamp->activeSelf()) << "the headlight starts off";
        const Screenshot off = game.draw();
        keep(off, "Headlight_Off");
        // The light button, pressed as a player does, turns it on.
        GameObject* button = engine.find("LightButton");
        ASSERT_NE(button, nullptr);
        const Rect r = button->getComponent<RectTransform>()->screenRect(Screen::of(engine));
        auto& pointer = *engine.system<PointerInput>();
        // The autopilot lets go of whatever it held.
        pointer.mouseUp(0, pointer.mousePosition());
        game.idle(1);
        pointer.mouseMove(r.center());
        pointer.mouseDown(0, r.center());
        game.idle(1);
        pointer.mouseUp(0, r.center());
        game.idle(1);
        ASSERT_TRUE(lamp->activeSelf()) << "the light button did not turn the headlight on";
        const Screenshot on = game.draw();
        keep(on, "Headlight_On");
        // The line a few metres to twenty ahead of the locomotive's front, on its centre line and beside it.
        const Camera* cam = drawingCamera(engine);
        ASSERT_NE(cam, nullptr);
        const Transform& front = lamp->transform();
        double lit = 0, dark = 0;
        int n = 0;
        for (float ahead = 4.f; ahead <= 18.f; ahead += 2.f)
            for (float side : {-0.9f, 0.f, 0.9f}) {
                const Vec3 p = front.position() + front.forward() * ahead + front.right() * side;
                const Vec3 sp = cam->worldToScreenPoint(p + Vec3{0.f, -0.6f, 0.f}, Screen::of(engine));
                lit += luminance(at(on, int(sp.x), int(sp.y)));
                dark += luminance(at(off, int(sp.x), int(sp.y)));
                ++n;
            }
        EXPECT_GT(lit / n, dark / n + 0.08) << "lamp on " << lit / n << ", off " << dark / n;
        // And off again.
        pointer.mouseDown(0, r.center());
        game.idle(1);
        pointer.mouseUp(0, r.center());
        game.idle(1);
        EXPECT_FALSE(lamp->activeSelf());
        return;
    }
    FAIL() << "no evening look in 40 seeds";
}

TEST_F(LineDetailPictures, TheDriversViewLeavesOutWhatTheCabShows) {
    Game game;
    game.load("Level1");
    game.play(60 * 14);
    Engine& engine = game.engine();
    TrainController* c = TrainController::instance.get();
    ASSERT_NE(c, nullptr);
    GameObject* canvas = engine.find("HUDCanvas");
    ASSERT_NE(canvas, nullptr);
    // Share of an element's screen rectangle the HUD draws over: the same frame drawn with the HUD left out.
    auto drawnShare = [&](const Screenshot& with, const Screenshot& without, const char* name) {
        // The HUD's element: the cab has a speed dial and a speed text of its own.
        RectTransform* rect = nullptr;
        for (RectTransform* t : canvas->getComponentsInChildren<RectTransform>(true))
            if (t->gameObject().name() == name) rect = t;
        if (!rect) return -1.f;
        const Rect r = rect->screenRect(Screen::of(engine));
        int changed = 0, n = 0;
        for (int y = int(r.yMin()) + 2; y <= int(r.yMax()) - 2; y += 2)
            for (int x = int(r.xMin()) + 2; x <= int(r.xMax()) - 2; x += 2, ++n) {
                const Color a = at(with, x, y), b = at(without, x, y);
                changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
            }
        return n ? float(changed) / float(n) : -1.f;
    };
    const char* cabShows[] = {"AccelSlider", "BrakeButton", "SpeedDial"};
    const char* cabLacks[] = {"SpeedPanel", "SpeedLimitSign", "TimerPanel",    "XPPanel",
                              "HornButton", "CamButton",      "TurnLeftButton"};
    for (CamView v : {CamView::TrackView, CamView::DriveView}) {
        const bool cab = v == CamView::DriveView;
        SCOPED_TRACE(cab ? "driver view" : "track view");
        game.showView(*c, v);
        game.play(2);
        const Screenshot shot = game.draw();
        keep(shot, cab ? "Cab_Hud" : "Track_Hud");
        canvas->setActive(false);
        const Screenshot bare = game.draw();
        canvas->setActive(true);
        for (const char* name : cabShows)
            if (cab)
                EXPECT_LT(drawnShare(shot, bare, name), 0.02f) << name << " is drawn over the cab";
            else
                EXPECT_GT(drawnShare(shot, bare, name), 0.3f) << name << " is missing outside the cab";
        for (const char* name : cabLacks)
            EXPECT_GT(drawnShare(shot, bare, name), 0.1f) << name << " is missing";
    }
}

TEST_F(LineDetailPictures, DistantSleepersHoldStillAsTheTrainRuns) {
    const LevelData level = levelData("Level1");
    const TrackGeometry& g = *level.geometry;
    const auto route = g.route();
    Game game;
    game.load("Level1");
    game.play(60 * 14);
    Engine& engine = game.engine();
    TrainController* c = TrainController::instance.get();
    ASSERT_NE(c, nullptr);
    game.showView(*c, CamView::DriveView);
    game.play(2);
    ASSERT_GT(c->Scon->CurSpeed, 2.f) << "the train should be running";
    // Points of the bed between the rails, 35 to 120 m ahead of the locomotive, as each picture shows them.
    auto bedAhead = [&]() {
        const float at = g.offset(route, c->TrainOnTrack.get()->transform().position()).distance;
        std::vector<Vec3> points;
        for (float ahead = 35.f; ahead <= 120.f; ahead += 1.3f)
            for (float side : {-0.35f, 0.35f}) {
                const auto s = g.at(route, at + ahead);
                points.push_back(s.point + s.pose.right() * side + Vec3{0.f, -TrackArt::kBallastDepth, 0.f});
            }
        return points;
    };
    const std::vector<Vec3> points = bedAhead();
    const Screenshot a = game.draw();
    keep(a, "Sleepers_FrameA");
    const Camera* camA = drawingCamera(engine);
    ASSERT_NE(camA, nullptr);
    std::vector<float> before;
    for (const Vec3& p : points)
        before.push_back(luminance(pixelOf(a, *camA, p)));
    // A few frames on, the same points of the bed: a fraction of a sleeper's pitch has gone by.
    game.play(4);
    const Screenshot b = game.draw();
    keep(b, "Sleepers_FrameB");
    const Camera* camB = drawingCamera(engine);
    double change = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        change += std::fabs(luminance(pixelOf(b, *camB, points[i])) - before[i]);
    change /= double(points.size());
    // Blocks there shimmer at about 0.03; the filtered texture holds at about 0.005.
    EXPECT_LT(change, 0.012) << "the distant bed flickers from frame to frame";
}
