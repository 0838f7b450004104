// The views and lamps of a level as a player switches them with the HUD's buttons: the light button and each
// locomotive's headlight, and the route camera among the camera button's views in a level that has one.
#include "app/LevelPlay.h"
#include "cameras/FrameTrain.h"
#include "cameras/RouteCamView.h"
#include "level/CamView.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/HeadlightArt.h"

#include <gtest/gtest.h>

using levelplay::Play;

namespace {

// The enabled camera drawn last (on top) among those on active objects.
const ns::Camera* topCamera(const ns::Engine& engine) {
    const auto all = ns::Camera::allCameras(engine);
    return all.empty() ? nullptr : all.back();
}

} // namespace

TEST(LevelViewsPlay, EveryLocomotiveCarriesAHeadlightThatTheLightButtonSwitches) {
    Play p(1, 4);
    // All six, the waiting ones too: whichever the player chose has its lamp.
    ns::GameObject* trains = p.find("PlayerTrains");
    ASSERT_NE(trains, nullptr);
    ASSERT_EQ(trains->transform().childCount(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        int lamps = 0;
        for (ns::MeshRenderer* r :
             trains->transform().child(i).gameObject().getComponentsInChildren<ns::MeshRenderer>(true))
            if (r->gameObject().transform().parent() &&
                r->gameObject().transform().parent()->gameObject().compareTag(ns::HeadlightArt::kTag))
                ++lamps;
        EXPECT_GE(lamps, 2) << "train " << i + 1 << " has no lamp to light";
    }
    p.board();
    ns::GameObject* lamp = p.c().LightObj.get();
    ASSERT_NE(lamp, nullptr) << "no object tagged Light";
    EXPECT_TRUE(lamp->transform().isChildOf(p.c().Scon->engineRb->transform())) << "not the driven locomotive's";
    EXPECT_FALSE(lamp->activeSelf()) << "starts off";
    p.tap("LightButton");
    EXPECT_TRUE(lamp->activeInHierarchy());
    p.tap("LightButton");
    EXPECT_FALSE(lamp->activeInHierarchy());
}

TEST(LevelViewsPlay, TheCameraButtonBringsTheRouteCameraAfterTheFreeOrbitView) {
    Play p(0, 1, {}, false);
    p.board();
    ns::RouteCamView* route = ns::RouteCamView::of(p.engine);
    ASSERT_NE(route, nullptr) << "the tutorial has a route camera";
    ASSERT_EQ(p.c().CurCamView, ns::CamView::FreeOrbit);
    p.tap("CamButton");
    ASSERT_TRUE(route->showing());
    EXPECT_EQ(topCamera(p.engine), route->getComponent<ns::Camera>()) << "the route camera is not the view drawn";
    p.engine.frame(1.f / 60.f);
    EXPECT_TRUE(ns::FrameTrain::holds(*route->getComponent<ns::Camera>(), ns::FrameTrain::trainCorners(p.engine), 0.f))
        << "the train is not in the route camera's picture";
    p.tap("CamButton");
    EXPECT_FALSE(route->showing());
    EXPECT_EQ(p.c().CurCamView, ns::CamView::EndCam);
    // Round again: the four rig views, then the free orbit, then the route camera once more.
    for (int i = 0; i < 4; ++i)
        p.tap("CamButton");
    EXPECT_EQ(p.c().CurCamView, ns::CamView::FreeOrbit);
    EXPECT_FALSE(route->showing());
    p.tap("CamButton");
    EXPECT_TRUE(route->showing());
}

TEST(LevelViewsPlay, WithoutARouteCameraTheButtonKeepsToTheFiveViews) {
    Play p(1, 1);
    p.board();
    EXPECT_EQ(ns::RouteCamView::of(p.engine), nullptr);
    p.tap("CamButton");
    EXPECT_EQ(p.c().CurCamView, ns::CamView::EndCam);
}
