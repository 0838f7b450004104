// The tutorial's prompts and the train's 3D signs as a new player meets them: never more than one prompt on
// the screen, each gone once its action is done (the throttle raised, the brake pressed), the throttle sign
// gone with the first throttle, the train's signs beside the line in the driver's view rather than over it,
// and the multi-page help's buttons a word on a plain button.
#include "app/LevelPlay.h"
#include "level/CamView.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "scenes/level/HelpSectionBuilder.h"

#include <gtest/gtest.h>

using levelplay::Play;

namespace {

const ns::Camera* topCamera(const ns::Engine& engine) {
    const auto all = ns::Camera::allCameras(engine);
    return all.empty() ? nullptr : all.back();
}

std::vector<ns::GameObject*> prompts(const ns::TrainController& c) {
    return {c.AccelHelp, c.SwipeHelp, c.CameraHelp,  c.DoorHelp1, c.DoorHelp2, c.BrakeHelp,
            c.TurnHelp,  c.HornXP,    c.SignalHelpr, c.Combo1,    c.Combo2};
}

} // namespace

TEST(TutorialPromptsPlay, OnePromptAtATimeAndTheThrottlePromptGoesWithTheThrottle) {
    Play p(0, 1, {}, false);
    int most = 0;
    long accelUpWithThrottle = 0;
    bool brakeTaught = false;
    while (p.requested.empty() && p.engine.time().time() < 600.0) {
        ns::TrainController& c = p.c();
        // At the brake prompt, the player presses the brake instead of closing it.
        if (!brakeTaught && p.shown(c.BrakeHelp)) {
            brakeTaught = true;
            ASSERT_EQ(p.engine.time().timeScale(), 0.f);
            p.tap("BrakeButton");
            EXPECT_FALSE(p.shown(c.BrakeHelp)) << "the brake prompt stayed after the brake";
            EXPECT_EQ(p.engine.time().timeScale(), 1.f) << "the game stood still after the brake";
        }
        p.autopilot->act();
        p.engine.frame(1.f / 60.f);
        if (!p.requested.empty()) break;
        int up = 0;
        for (ns::GameObject* id : prompts(p.c()))
            up += p.shown(id);
        most = std::max(most, up);
        if (p.shown(p.c().AccelHelp) && p.c().Accel > 0.f) ++accelUpWithThrottle;
    }
    EXPECT_EQ(p.requested, "LevelComplete");
    EXPECT_TRUE(brakeTaught);
    EXPECT_EQ(most, 1) << "prompts on the screen at once";
    EXPECT_LE(accelUpWithThrottle, 1) << "frames of \"Slide the throttle up\" with the throttle up";
}

TEST(TutorialPromptsPlay, TheTrainsSignsStandBesideTheLineAndTheThrottleSignGoesWithTheThrottle) {
    Play p(0, 1, {}, false);
    p.board();
    // To the driver's seat: the route view, then the end, cabin, track and drive views.
    for (int i = 0; i < 5 && p.c().CurCamView != ns::CamView::DriveView; ++i)
        p.tap("CamButton");
    ASSERT_EQ(p.c().CurCamView, ns::CamView::DriveView);
    p.engine.frame(1.f / 60.f);
    ns::GameObject* sign = p.find(ns::HelpSectionBuilder::kAccelSign);
    ASSERT_NE(sign, nullptr) << "the throttle sign is not up at the start of the tutorial";
    const ns::Camera* cam = topCamera(p.engine);
    ASSERT_NE(cam, nullptr);
    const ns::Screen& screen = ns::Screen::of(p.engine);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float x : {-0.6f, 0.6f})
        for (float y : {-0.6f, 0.6f}) {
            const ns::Vec3 v = cam->worldToViewportPoint(sign->transform().transformPoint({x, y, 0.f}), screen);
            ASSERT_GT(v.z, 0.f);
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
    EXPECT_TRUE(x0 > 0.f && x1 < 1.f && y0 > 0.f && y1 < 1.f) << "the sign is not wholly in the picture";
    // The line ahead, 15 to 300 m on, never behind the sign.
    const auto route = p.route();
    const float front = p.front();
    for (float d = 15.f; d <= 300.f; d += 5.f) {
        const ns::Vec3 v = cam->worldToViewportPoint(p.level.geometry->at(route, front + d).point, screen);
        if (v.z <= 0.f) continue;
        EXPECT_FALSE(v.x > x0 && v.x < x1 && v.y > y0 && v.y < y1) << "the sign hides the line " << d << " m ahead";
    }
    // Its picture: white on the board's colour, not a blank board.
    const ns::MeshRenderer* drawn = sign->getComponent<ns::MeshRenderer>();
    ASSERT_TRUE(drawn && drawn->mesh);
    int white = 0;
    for (const ns::Color& col : drawn->mesh->colors)
        white += col.r > 0.95f && col.g > 0.95f && col.b > 0.95f;
    EXPECT_GT(white, 0) << "the sign shows no picture";
    // The throttle up: the sign has done its work.
    ns::GameObject* area = p.find("Handle Slide Area");
    if (!area) {
        // In the driver's view the HUD throttle is away; the cab's lever is the throttle there.
        p.tap("CamButton");
        area = p.find("Handle Slide Area");
    }
    ASSERT_NE(area, nullptr);
    const ns::Rect r = area->getComponent<ns::RectTransform>()->screenRect();
    p.pointer->mouseDown(0, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    p.engine.frame(1.f / 60.f);
    p.pointer->mouseUp(0, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    ASSERT_TRUE(p.until([&] { return p.c().Accel > 0.f; }, 2.0, false));
    ASSERT_TRUE(p.until([&] { return p.find(ns::HelpSectionBuilder::kAccelSign) == nullptr; }, 1.0, false))
        << "the throttle sign stayed up with the throttle raised";
}

TEST(TutorialPromptsPlay, TheMultiPageHelpsButtonsAreAWordOnAPlainButton) {
    Play p(0, 1, {}, false);
    int buttons = 0;
    for (ns::GameObject* o : p.engine.objects()) {
        if (o->name() != "NextButton") continue;
        ++buttons;
        const ns::Image* face = o->getComponent<ns::Image>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->sprite, "panel_button") << "a picture under the word";
    }
    EXPECT_GE(buttons, 3);
}
