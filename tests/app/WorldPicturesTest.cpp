// Level1 as a player sees it, drawn through the game's own window: each of the five driving views and a
// station stop. Every picture must be a real picture (not one flat colour), show the HUD's speed and timer
// texts while the HUD is up, and show the train: drawing the same frame again without the train's renderers
// must change the pixels inside the train's box on the screen. The weather looks must reach the sky.
// Set NS_PICTURES_DIR to keep the pictures (PNG) for a look by eye.
#include "app/PictureGame.h"
#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "environment/ChangingWeather.h"
#include "level/CamView.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/TextureSet.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"
#include "scenes/art/StopMarkerArt.h"
#include "scenes/art/TrainArt.h"
#include "scenes/level/SignalSection.h"
#include "trackside/Door.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

using namespace ns;

namespace {

using namespace pictures;

// Text drawn inside a UI element: bright pixels (the HUD's light text) within its rectangle on the screen.
int brightPixelsIn(const Screenshot& s, Engine& engine, const char* name) {
    GameObject* o = engine.find(name);
    if (!o || !o->activeInHierarchy()) return -1;
    auto* rt = o->getComponent<RectTransform>();
    if (!rt) return -1;
    const Rect r = rt->screenRect(*engine.system<Screen>());
    int bright = 0;
    for (int y = int(r.yMin()); y <= int(r.yMax()); ++y)
        for (int x = int(r.xMin()); x <= int(r.xMax()); ++x) {
            const Color c = at(s, x, y);
            if (std::min({c.r, c.g, c.b}) > 0.8f) ++bright;
        }
    return bright;
}

std::vector<MeshRenderer*> trainRenderers(Engine&) {
    TrainController* c = TrainController::instance.get();
    GameObject* train = c ? c->TrainOnTrack.get() : nullptr;
    if (!train) return {};
    return train->getComponentsInChildren<MeshRenderer>();
}

// The train's box on the screen: every drawn vertex's bounds projected through the camera, clipped to the
// screen; the whole screen when the camera is inside it (the driver's seat).
Box trainBox(Engine& engine, const Camera& cam) {
    const Screen& screen = *engine.system<Screen>();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (MeshRenderer* r : trainRenderers(engine)) {
        const Bounds b = r->mesh->bounds();
        for (int k = 0; k < 8; ++k) {
            const Vec3 local{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
            const Vec3 p = cam.worldToScreenPoint(r->gameObject().transform().transformPoint(local), screen);
            if (p.z <= cam.nearClipPlane) return {0, 0, kWidth - 1, kHeight - 1};
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    return {std::max(0, int(x0)), std::max(0, int(y0)), std::min(kWidth - 1, int(x1)), std::min(kHeight - 1, int(y1))};
}

// Share of the box's pixels that change when the train is left out of the same frame.
float trainShare(Game& game, const Screenshot& with, const std::string& what) {
    Engine& engine = game.engine();
    Camera* cam = drawingCamera(engine);
    if (!cam) return 0.f;
    return shareChangedWithout(game, with, trainRenderers(engine), trainBox(engine, *cam), what + "_without_train");
}

class WorldPictures : public WindowTest {};

} // namespace

TEST_F(WorldPictures, EachDrivingViewShowsTheWorldTheHudAndTheTrain) {
    Game game;
    game.load("Level1");
    // Past the intro shot and away from the start.
    game.play(60 * 14);
    TrainController* c = TrainController::instance.get();
    ASSERT_NE(c, nullptr);
    GameObject* train = c->TrainOnTrack.get();
    ASSERT_NE(train, nullptr);
    const char* names[5] = {"EndCam", "cabinView", "TrackView", "DriveView", "FreeOrbit"};
    for (int v = 0; v < 5; ++v) {
        SCOPED_TRACE(names[v]);
        c->CurCamView = CamView(v);
        train->sendMessage("SetCam");
        game.play(2);
        const Screenshot shot = game.draw();
        keep(shot, std::string("Level1_") + names[v]);
        expectNotBlank(shot, names[v]);
        EXPECT_GT(brightPixelsIn(shot, game.engine(), "SpeedText"), 20) << "the speed is not drawn";
        EXPECT_GT(brightPixelsIn(shot, game.engine(), "TimerText"), 20) << "the countdown is not drawn";
        EXPECT_GT(trainShare(game, shot, std::string("Level1_") + names[v]), 0.03f) << "the train is not in view";
    }
}

TEST_F(WorldPictures, AStationStopShowsTheTrainAtThePlatform) {
    Game game;
    game.load("Level1");
    TrainController* c = nullptr;
    int frames = 0;
    for (; frames < 60 * 400; ++frames) {
        game.play(1);
        c = TrainController::instance.get();
        if (c && c->StationsReached >= 1 && c->inAction) break;
    }
    ASSERT_TRUE(c && c->StationsReached >= 1) << "no stop after " << frames << " frames";
    // Into the pick-up shot; then, once the doors have slid open, the passengers on their way in.
    game.play(60 * 2);
    auto shoot = [&](const std::string& name) {
        const Screenshot shot = game.draw();
        keep(shot, name);
        expectNotBlank(shot, name);
        if (GameObject* hud = game.engine().find("HUD"); hud && hud->activeInHierarchy()) {
            EXPECT_GT(brightPixelsIn(shot, game.engine(), "SpeedText"), 20) << name;
        }
        EXPECT_GT(trainShare(game, shot, name), 0.03f) << name << ": the train is not in view";
    };
    shoot("Level1_Station_PickupShot");
    auto doors = game.engine().find("PlayerTrains")->getComponentsInChildren<Door>();
    ASSERT_FALSE(doors.empty());
    Transform* leaf = doors.front()->gameObject().transform().find(TrainArt::kLeafName);
    ASSERT_NE(leaf, nullptr);
    int waited = 0;
    while (leaf->localPosition().z < TrainArt::kLeafTravel * 0.95f && waited++ < 60 * 60)
        game.play(1);
    ASSERT_GE(leaf->localPosition().z, TrainArt::kLeafTravel * 0.95f) << "the doors never opened";
    game.play(60);
    shoot("Level1_Station_DoorsOpen");
}

TEST_F(WorldPictures, EachWeatherLookReachesTheSky) {
    // The look is rolled from the game's random numbers: a seed is found for each; Level2 asks for snow.
    std::map<ChangingWeather::Look, Color> sky;
    for (std::uint64_t seed = 1; seed < 40 && sky.size() < 4; ++seed) {
        for (const char* level : {"Level1", "Level2"}) {
            if (std::string(level) == "Level2" && sky.count(ChangingWeather::Look::Snow)) continue;
            Game game(seed);
            game.load(level);
            game.play(60 * 14);
            ChangingWeather* w = game.engine().findObjectsOfType<ChangingWeather>().front();
            if (sky.count(w->look())) continue;
            GameObject* train = TrainController::instance->TrainOnTrack.get();
            TrainController::instance->CurCamView = CamView::FreeOrbit;
            train->sendMessage("SetCam");
            game.play(2);
            const Screenshot shot = game.draw();
            const char* names[] = {"None", "Rain", "Evening", "ClearDay", "Snow"};
            keep(shot, std::string(level) + "_Weather_" + names[int(w->look())]);
            expectNotBlank(shot, names[int(w->look())]);
            // The sky: the mean colour of the picture's top rows.
            Color mean{0.f, 0.f, 0.f};
            int n = 0;
            for (int y = 0; y < 40; y += 4)
                for (int x = 0; x < kWidth; x += 16) {
                    const Color p = shot.pixel(x, y);
                    mean.r += p.r, mean.g += p.g, mean.b += p.b, ++n;
                }
            sky[w->look()] = {mean.r / float(n), mean.g / float(n), mean.b / float(n)};
        }
    }
    ASSERT_EQ(sky.size(), 4u) << "not every look came up";
    for (auto a = sky.begin(); a != sky.end(); ++a)
        for (auto b = std::next(a); b != sky.end(); ++b) {
            const float d = std::fabs(a->second.r - b->second.r) + std::fabs(a->second.g - b->second.g) +
                            std::fabs(a->second.b - b->second.b);
            EXPECT_GT(d, 0.05f) << "two weather looks give one sky";
        }
}

TEST_F(WorldPictures, AnAiTrainIsALocomotiveAndCoachesOnWheelsOnItsRails) {
    Game game;
    game.load("Level3");
    game.play(2);
    Engine& engine = game.engine();
    // The AI trains wait hidden until their activator: show the first one where it stands.
    GameObject* loco = nullptr;
    for (GameObject* o : engine.objects())
        if (o->name() == "AILocomotive") {
            loco = o;
            break;
        }
    ASSERT_NE(loco, nullptr);
    for (Transform* t = &loco->transform(); t; t = t->parent())
        t->gameObject().setActive(true);
    // A camera of our own beside the locomotive's front bogie, level with the wheels.
    const Vec3 origin = loco->transform().position();
    const Vec3 fwd = loco->transform().forward(), right = loco->transform().right();
    GameObject& eye = engine.createObject("PictureCamera");
    eye.transform().setPosition(origin + right * 13.f + fwd * 14.f + Vec3::up() * 1.6f);
    eye.transform().setRotation(Quat::lookRotation(origin + fwd * 3.f - eye.transform().position()));
    auto& cam = eye.addComponent<Camera>();
    cam.depth = 100.f;
    cam.fieldOfView = 50.f;
    for (GameObject* hud : {engine.find("HUD")})
        if (hud) hud->setActive(false);
    const Screenshot shot = game.draw();
    keep(shot, "Level3_AiTrain");
    expectNotBlank(shot, "AI train");
    // The wheels fill the space between the rail tops and the body: the pixels there change when the AI
    // train's art is left out.
    const Screen& screen = *engine.system<Screen>();
    std::vector<MeshRenderer*> art = loco->getComponentsInChildren<MeshRenderer>();
    for (MeshRenderer* r : art)
        r->setEnabled(false);
    const Screenshot without = game.draw();
    keep(without, "Level3_AiTrain_without");
    int changed = 0, seen = 0;
    const float bogie = SignalSection::kVehicleLength * 0.5f - 2.5f;
    for (float along = bogie - 1.2f; along <= bogie + 1.2f; along += 0.2f)
        for (float up = -0.4f; up <= 0.3f; up += 0.1f) {
            const Vec3 p = cam.worldToScreenPoint(origin + fwd * along + right * 0.8f + Vec3::up() * up, screen);
            ++seen;
            const Color a = at(shot, int(p.x), int(p.y)), b = at(without, int(p.x), int(p.y));
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f) ++changed;
        }
    EXPECT_GT(changed, seen / 2) << "nothing under the body at the front bogie";
}

TEST_F(WorldPictures, EachLocomotivesCabLeavesTheLineAheadInView) {
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE("train " + std::to_string(number));
        Game game(1, number);
        game.load("Level1");
        game.play(60 * 14);
        TrainController* c = TrainController::instance.get();
        ASSERT_NE(c, nullptr);
        c->CurCamView = CamView::DriveView;
        c->TrainOnTrack.get()->sendMessage("SetCam");
        game.play(2);
        const Screenshot shot = game.draw();
        keep(shot, "Level1_Cab_Train" + std::to_string(number));
        expectNotBlank(shot, "cab");
        // The line ahead, round the horizon in the middle of the windscreen: the cab (its frame, desk and
        // levers) leaves most of it to the world outside.
        auto renderers = trainRenderers(game.engine());
        for (MeshRenderer* r : renderers)
            r->setEnabled(false);
        const Screenshot outside = game.draw();
        for (MeshRenderer* r : renderers)
            r->setEnabled(true);
        const Box ahead{kWidth * 35 / 100, kHeight * 41 / 100, kWidth * 65 / 100, kHeight * 59 / 100};
        int covered = 0;
        for (int y = ahead.y0; y <= ahead.y1; ++y)
            for (int x = ahead.x0; x <= ahead.x1; ++x) {
                const Color a = at(shot, x, y), b = at(outside, x, y);
                if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f) ++covered;
            }
        EXPECT_LT(float(covered) / float(ahead.area()), 0.2f) << "the cab hides the line ahead";
    }
}

// The driver's cues and the shots that show the train, drawn as a player sees them along Level1: a spot shot
// with the whole train in it, the approach caption, the next station and the next lower limit on the HUD,
// the stop marker ahead in the driver's view, and the pick-up stop filmed from the platform side with the
// passengers in the picture.
TEST_F(WorldPictures, TheDriversCuesAndTheStationAndSpotShotsAreOnTheScreen) {
    Game game;
    game.load("Level1");
    Engine& engine = game.engine();
    bool spot = false, caption = false, hudCues = false, marker = false, stop = false;
    auto text = [&](const char* name) -> const Text* {
        GameObject* o = engine.find(name);
        const Text* t = o && o->activeInHierarchy() ? o->getComponent<Text>() : nullptr;
        return t && t->color.a > 0.f ? t : nullptr;
    };
    for (int f = 0; f < 60 * 700 && !(spot && caption && hudCues && marker && stop); ++f) {
        game.play(1);
        TrainController* c = TrainController::instance.get();
        if (!c) break;
        GameObject* spotCam = engine.find("SpotCam");
        if (!spot && spotCam && f % 30 == 0) {
            spot = true;
            const Screenshot shot = game.draw();
            keep(shot, "Cues_SpotShot");
            expectNotBlank(shot, "spot shot");
            const Camera* cam = drawingCamera(engine);
            ASSERT_EQ(cam, spotCam->getComponent<Camera>());
            const Box box = trainBox(engine, *cam);
            EXPECT_TRUE(box.x0 > 0 && box.y0 > 0 && box.x1 < kWidth - 1 && box.y1 < kHeight - 1)
                << "the train runs out of the spot shot's picture";
            EXPECT_GT(trainShare(game, shot, "Cues_SpotShot"), 0.25f) << "the train is not seen in the spot shot";
        }
        const Text* cap = text("Caption Millbrook");
        if (!caption && cap) {
            caption = true;
            const Screenshot shot = game.draw();
            keep(shot, "Cues_ApproachCaption");
            const Rect r = cap->getComponent<RectTransform>()->screenRect(*engine.system<Screen>());
            int ink = 0;
            for (int y = int(r.yMin()); y <= int(r.yMax()); ++y)
                for (int x = int(r.xMin()); x <= int(r.xMax()); ++x) {
                    const Color p = at(shot, x, y);
                    ink += p.r > 0.85f && p.g > 0.75f && p.b < 0.7f;
                }
            EXPECT_GT(ink, 200) << "\"Next stop: Millbrook\" is not drawn";
        }
        if (!hudCues && text("NextStationName") && text("NextLimitValue") && c->CurCamView != CamView::DriveView) {
            hudCues = true;
            const Screenshot shot = game.draw();
            keep(shot, "Cues_HudStationAndLimit");
            EXPECT_GT(brightPixelsIn(shot, engine, "NextStationName"), 40) << "the next station is not drawn";
            EXPECT_GT(brightPixelsIn(shot, engine, "NextStationDistance"), 20);
            EXPECT_GT(brightPixelsIn(shot, engine, "NextLimitDistance"), 20) << "the next limit is not drawn";
        }
        const Text* left = text("NextStationDistance");
        if (!marker && c->StationsReached == 0 && c->CurCamView == CamView::DriveView && left &&
            std::stof(left->text) < 45.f && std::stof(left->text) > 25.f) {
            marker = true;
            const Screenshot shot = game.draw();
            keep(shot, "Cues_StopMarker");
            GameObject* board = nullptr;
            float nearest = 1e9f;
            for (GameObject* o : engine.objects())
                if (o->name() == "StopMarker" && o->activeInHierarchy()) {
                    const Vec3 v = drawingCamera(engine)->worldToScreenPoint(
                        o->transform().transformPoint({0.f, StopMarkerArt::kBoardHeight, 0.f}),
                        *engine.system<Screen>());
                    // The nearest in the picture: the next station's, not one far down the line.
                    if (v.z > 0.f && v.z < nearest && v.x > 0.f && v.x < kWidth && v.y > 0.f && v.y < kHeight) {
                        board = o;
                        nearest = v.z;
                    }
                }
            ASSERT_NE(board, nullptr) << "no stop marker ahead in the driver's view";
            const Vec3 v = drawingCamera(engine)->worldToScreenPoint(
                board->transform().transformPoint({0.f, StopMarkerArt::kBoardHeight, 0.f}), *engine.system<Screen>());
            int yellow = 0;
            for (int y = int(v.y) - 12; y <= int(v.y) + 12; ++y)
                for (int x = int(v.x) - 12; x <= int(v.x) + 12; ++x) {
                    const Color p = at(shot, x, y);
                    yellow += p.r > 0.6f && p.g > 0.45f && p.b < 0.3f;
                }
            EXPECT_GT(yellow, 4) << "the stop marker's yellow board is not drawn";
        }
        if (!stop && c->StationsReached == 1 && c->DoorButton.get() && c->DoorButton.get()->activeInHierarchy()) {
            stop = true;
            const Screenshot shot = game.draw();
            keep(shot, "Cues_StationStop");
            expectNotBlank(shot, "station stop");
            // The passengers beside the coaches: leaving them out changes the picture.
            std::vector<MeshRenderer*> people;
            for (MeshRenderer* r : trainRenderers(engine))
                for (const Transform* t = &r->gameObject().transform(); t; t = t->parent())
                    if (t->gameObject().name().rfind("Passenger", 0) == 0) {
                        people.push_back(r);
                        break;
                    }
            ASSERT_FALSE(people.empty());
            for (MeshRenderer* r : people)
                r->setEnabled(false);
            const Screenshot without = game.draw();
            for (MeshRenderer* r : people)
                r->setEnabled(true);
            int changed = 0;
            for (int y = 0; y < kHeight; y += 2)
                for (int x = 0; x < kWidth; x += 2) {
                    const Color a = at(shot, x, y), b = at(without, x, y);
                    changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
                }
            EXPECT_GT(changed, 200) << "the passengers are not in the station-stop picture";
        }
    }
    EXPECT_TRUE(spot) << "no spot shot";
    EXPECT_TRUE(caption) << "no approach caption";
    EXPECT_TRUE(hudCues) << "never the station and limit cues together";
    EXPECT_TRUE(marker) << "no stop marker in the driver's view";
    EXPECT_TRUE(stop) << "no pick-up stop";
}

// The hint beside the first door button, in Level6's opening stop, at common window sizes: its caption is
// drawn, and every pixel it changes lies inside its panel, which stands on the screen left of the button.
TEST_F(WorldPictures, TheDoorHintsCaptionStaysInsideItsPanelAtEachWindowSize) {
    Game game;
    game.load("Level6");
    Engine& engine = game.engine();
    auto shown = [&](const char* name) {
        GameObject* o = engine.find(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    for (int f = 0; f < 60 * 60 && !shown("DoorHintPanel"); ++f)
        game.idle(1);
    ASSERT_NE(shown("DoorHintPanel"), nullptr) << "no door hint at the opening stop";
    Text* caption = shown("DoorHint")->getComponent<Text>();
    ASSERT_NE(caption, nullptr);
    Screen& screen = *engine.system<Screen>();
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 800}, Size{1280, 720}, Size{1024, 768}, Size{800, 600}}) {
        const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(name);
        screen.setSize(size.w, size.h);
        game.idle(1);
        const Screenshot with = game.draw(size.w, size.h);
        keep(with, "DoorHint_" + name);
        const std::string text = caption->text;
        caption->text.clear();
        const Screenshot without = game.draw(size.w, size.h);
        caption->text = text;
        const Rect panel = shown("DoorHintPanel")->getComponent<RectTransform>()->screenRect(screen);
        const Rect door = shown("DoorButton")->getComponent<RectTransform>()->screenRect(screen);
        EXPECT_GE(panel.xMin(), 0.f);
        EXPECT_LE(panel.xMax(), door.xMin()) << "the panel runs into the door button";
        int inside = 0, outside = 0;
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x) {
                const Color a = at(with, x, y), b = at(without, x, y);
                if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.1f) continue;
                const bool in =
                    x >= panel.xMin() - 1 && x <= panel.xMax() + 1 && y >= panel.yMin() - 1 && y <= panel.yMax() + 1;
                (in ? inside : outside)++;
            }
        EXPECT_GT(inside, 400) << "the caption is not drawn in its panel";
        EXPECT_EQ(outside, 0) << "the caption runs past its panel";
    }
    screen.setSize(kWidth, kHeight);
}
