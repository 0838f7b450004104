// The turn strip on the HUD and the cab's turn lever, played through PointerInput at Level2's junction: the
// branch the train takes is the one the rails of the enabled colliders lead to.
#include "HudFixture.h"
#include "KeyedLevel.h"

#include "cameras/CamManager.h"
#include "level/CamView.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "scenes/hud/LevelHudBuilder.h"
#include "train/TurnLiver.h"
#include "train/TurnManager.h"
#include "train/TurnSlider.h"

#include <cmath>

namespace {

using hudtest::KeyedLevel;
using ns::Key;

ns::TurnManager* junction(ns::Engine& engine) {
    for (ns::GameObject* o : engine.objects())
        if (auto* t = o->getComponent<ns::TurnManager>()) return t;
    return nullptr;
}

bool branchOn(ns::Transform* root) {
    bool on = false;
    for (ns::Collider* c : root->gameObject().getComponentsInChildren<ns::Collider>())
        on = on || c->enabled();
    return on;
}

bool armed(ns::TurnManager& j) {
    auto* trigger = j.getComponent<ns::Collider>();
    return trigger && trigger->enabled();
}

// Full throttle on the keys until the locomotive is well past the fork.
void driveThroughTheJunction(KeyedLevel& l, bool left) {
    const auto route = l.data.geometry->route({left});
    const float fork = l.data.geometry->offset(route, l.data.geometry->junctions()[0].fork.position).distance;
    l.keys.pressKey(Key::W);
    ASSERT_TRUE(l.until([&] { return l.along(route) > fork + 60.f; }, 400.f))
        << l.along(route) << " of " << fork << " speed " << l.c->Scon->CurSpeed << " accel " << l.c->Accel << " state "
        << int(l.c->State) << " scene " << l.engine.scenes().activeSceneName();
    l.keys.releaseKey(Key::W);
}

ns::TurnSlider& strip(KeyedLevel& l) {
    for (ns::GameObject* o : l.engine.objects())
        if (auto* s = o->getComponent<ns::TurnSlider>()) return *s;
    throw std::runtime_error("no turn strip on the HUD");
}

struct StripCase {
    float offset; // pixels right of the thumb's rest point
    bool left;    // the branch expected
    bool disarmed;
};

class TurnStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(TurnStrip, HeldThumbOffsetPicksTheBranchOnlyBeyondFivePixels) {
    const StripCase k = GetParam();
    KeyedLevel l(2);
    ASSERT_NO_FATAL_FAILURE(l.boardWithKeys());
    ns::TurnManager* j = junction(l.engine);
    ASSERT_NE(j, nullptr);
    ASSERT_FALSE(j->DefaultLeft);
    ns::TurnSlider& s = strip(l);
    l.frame(); // the strip starts on its first frame with the HUD shown
    const ns::Vec2 rest{s.initPos.x, s.initPos.y};
    ns::GameObject* thumb = s.Thumb.get();

    l.input.touchBegan(2, rest);
    l.frame();
    ASSERT_TRUE(s.Dragging);
    // A touch on the right half of the screen never moves the thumb.
    const ns::Vec2 right{float(ns::Screen::of(l.engine).width()) * 0.75f, rest.y};
    l.input.touchBegan(3, right);
    l.frame();
    EXPECT_FLOAT_EQ(thumb->transform().position().x, rest.x);
    l.input.touchEnded(3, right);
    l.input.touchMoved(2, {rest.x + k.offset, rest.y});
    l.frame();
    EXPECT_FLOAT_EQ(thumb->transform().position().x, rest.x + k.offset);

    ASSERT_NO_FATAL_FAILURE(driveThroughTheJunction(l, k.left));
    EXPECT_EQ(branchOn(j->LeftTrack), k.left);
    EXPECT_EQ(branchOn(j->RightTrack), !k.left);
    EXPECT_EQ(armed(*j), !k.disarmed);

    // Lifting the finger clears the request, and the thumb glides home.
    l.input.touchEnded(2, {rest.x + k.offset, rest.y});
    l.frame();
    EXPECT_FALSE(l.c->LeftTurn || l.c->RightTurn);
    for (int f = 0; f < 60; ++f)
        l.frame();
    EXPECT_NEAR(thumb->transform().position().x, rest.x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TurnStrip,
                         ::testing::Values(StripCase{6.f, false, true}, StripCase{4.f, false, false},
                                           StripCase{-4.f, false, false}, StripCase{-6.f, true, true}),
                         [](const auto& info) {
                             const float o = info.param.offset;
                             return std::string(o < 0 ? "Left" : "Right") + std::to_string(int(std::fabs(o)));
                         });

// A window that changes size moves the strip: its rectangle and the thumb's rest point are taken again, so
// a finger resting on the thumb asks for nothing and 6 pixels off it still turns.
TEST(TurnStrip, ANewWindowSizeMeasuresTheStripAgain) {
    hudtest::HudScene s;
    s.frame();
    ns::TurnSlider& t = *s.hud.turnSlider;
    s.screen.setSize(1920, 1200);
    s.frame();
    const ns::Rect r = hudtest::HudScene::rectOf(t);
    EXPECT_NEAR(t.MyRect.x, r.x, 0.01f);
    EXPECT_NEAR(t.MyRect.width, r.width, 0.01f);
    EXPECT_NEAR(t.MyRect.y, 1200.f - r.yMax(), 0.01f);
    EXPECT_NEAR(t.initPos.x, r.center().x, 0.01f);

    const ns::Vec2 rest{t.initPos.x, t.initPos.y};
    s.input.touchBegan(1, rest);
    s.frame();
    EXPECT_FALSE(s.ctrl().LeftTurn || s.ctrl().RightTurn);
    s.input.touchMoved(1, {rest.x + 6.f, rest.y});
    s.frame();
    EXPECT_TRUE(s.ctrl().RightTurn);
    s.input.touchEnded(1, {rest.x + 6.f, rest.y});
    s.frame();
}

// Level 2 teaches the turn: its prompt stands the game still until the strip is touched.
TEST(TurnStrip, TouchingItEndsTheTurnTutorialsFreezeInLevelTwo) {
    hudtest::HudScene s;
    s.frame();
    ns::TrainController& c = s.ctrl();
    ns::TurnSlider& t = *s.hud.turnSlider;
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        c.CurLevel = level;
        c.ShowTurnHelp();
        ASSERT_EQ(s.engine.time().timeScale(), 0.f);
        const ns::Vec2 rest{t.initPos.x, t.initPos.y};
        s.input.touchBegan(1, rest);
        s.frame();
        EXPECT_TRUE(ns::TrainController::mouseOverUI);
        EXPECT_EQ(s.shown(c.TurnHelp), level != 2);
        EXPECT_EQ(s.engine.time().timeScale(), level == 2 ? 1.f : 0.f);
        s.input.touchEnded(1, rest);
        s.frame();
        EXPECT_FALSE(ns::TrainController::mouseOverUI);
        s.obj(c.TurnHelp).setActive(false);
        s.engine.time().setTimeScale(1.f);
    }
}

TEST(TurnLever, FlickedLeftLongBeforeTheJunctionStillTakesTheLeftBranch) {
    KeyedLevel l(2);
    ASSERT_NO_FATAL_FAILURE(l.boardWithKeys());
    l.c->CurCamView = ns::CamView::DriveView;
    l.c->TrainOnTrack.get()->sendMessage(ns::Name("SetCam"));
    l.frame();
    ns::TurnLiver* lever = l.c->TrainOnTrack.get()->getComponentInChildren<ns::TurnLiver>();
    ASSERT_NE(lever, nullptr);
    const ns::Camera* cam = lever->camera();
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(cam->isActiveAndEnabled());
    const ns::Vec3 p = cam->worldToScreenPoint(lever->transform().transformPoint({0.f, 0.15f, 0.f}));
    const float w = float(ns::Screen::of(l.engine).width());

    l.input.mouseDown(0, {p.x, p.y});
    l.frame();
    ASSERT_TRUE(lever->dragging);
    l.input.mouseMove({p.x - 0.005f * w, p.y}); // inside the dead band: nothing yet
    l.frame();
    EXPECT_FALSE(l.c->LeftTurn);
    l.input.mouseMove({p.x - 0.03f * w, p.y});
    l.frame();
    l.input.mouseUp(0, {p.x - 0.03f * w, p.y});
    l.frame();
    EXPECT_FALSE(lever->dragging);
    EXPECT_TRUE(l.c->LeftTurn && !l.c->RightTurn);
    EXPECT_NEAR(lever->transform().localRotation().eulerAngles().z, 40.f, 0.1f);

    ns::TurnManager* j = junction(l.engine);
    ASSERT_NO_FATAL_FAILURE(driveThroughTheJunction(l, true));
    EXPECT_TRUE(branchOn(j->LeftTrack));
    EXPECT_FALSE(branchOn(j->RightTrack));
    EXPECT_FALSE(armed(*j));

    lever->ResetTurnLiver();
    EXPECT_FALSE(l.c->LeftTurn || l.c->RightTurn);
    EXPECT_NEAR(lever->transform().localRotation().eulerAngles().z, 0.f, 0.1f);
}

} // namespace
