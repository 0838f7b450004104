// The small presentation components: font scaling, spinning and scrolling decorations, the backdrop fit,
// the figure variants and the fill-placed decoration.
#include "app/GameSetup.h"
#include "environment/NewBehaviourScript.h"
#include "environment/OffseMover.h"
#include "environment/RotateUI.h"
#include "environment/ScaleFonts.h"
#include "environment/characterEnableScript.h"
#include "environment/scrollscript.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ns::Quat;
using ns::Vec3;

// The font size is the screen width divided by the ratio, and the offset is a fraction of the
// width and height: at 1280 x 800, an offset of 0.25 and -0.1 becomes 320 and -80 pixels.
TEST(ScaleFonts, FontAndOffsetFollowTheScreenSize) {
    struct Case {
        int w, h, fontSize;
        float ratio;
    };
    // The last case pins the rounding: 1000 / 15 is 66.67 and is cut to 66, not rounded to 67. The
    // first shows that the height plays no part in the font size, as 800 / 10 would be 80.
    for (const Case& c : {Case{1280, 800, 128, 10.f}, Case{1920, 1080, 192, 10.f}, Case{1000, 600, 66, 15.f}}) {
        SCOPED_TRACE(c.w);
        ns::Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        systems.screen->setSize(c.w, c.h);
        auto& o = engine.createObject("Title");
        auto& text = o.addComponent<ns::OverlayText>();
        auto& scale = o.addComponent<ns::ScaleFonts>();
        scale.ratio = c.ratio;
        scale.offset = {0.25f, -0.1f};
        engine.frame(1.f / 60.f);
        EXPECT_EQ(text.fontSize, c.fontSize);
        EXPECT_FLOAT_EQ(text.pixelOffset.x, 0.25f * float(c.w));
        EXPECT_FLOAT_EQ(text.pixelOffset.y, -0.1f * float(c.h));
    }
}

// Runs one normal frame, one long frame and one with the time scale at zero. Each must add the
// same 10 degrees, so the speed is an angle per frame and not per second.
TEST(RotateUI, TurnsByItsSpeedEachFrameWhateverTheFrameTimeOrTimeScale) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& o = engine.createObject("Wheel");
    // A quarter turn about the up axis moves the object's forward away from the world's, so a spin
    // about the world axis would end in a different rotation and fail.
    o.transform().setRotation(Quat::euler(0.f, 90.f, 0.f));
    o.addComponent<ns::RotateUI>().speed = 10.f;
    engine.frame(1.f / 60.f);
    engine.frame(0.2f);
    engine.time().setTimeScale(0.f);
    engine.frame(1.f / 30.f);
    // Three steps of 10 degrees about its own forward axis: the forward stays, the up has turned 30 degrees.
    const Quat expected = Quat::euler(0.f, 90.f, 0.f) * Quat::angleAxis(30.f, Vec3::forward());
    EXPECT_LT(Quat::angle(o.transform().rotation(), expected), 0.01f);
}

// Two renderers are given the same material and one of them has the mover. After about a second
// its offset has moved while the other's is still zero, which holds only if the mover works on a
// copy.
TEST(OffseMover, ScrollsItsOwnCopyOfTheMaterialWithGameTime) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto mesh = std::make_shared<ns::Mesh>();
    auto shared = ns::makeMaterial("Clouds");
    auto& sky = engine.createObject("Sky");
    auto& rend = sky.addComponent<ns::MeshRenderer>(mesh, shared);
    auto& mover = sky.addComponent<ns::OffseMover>();
    auto& other = engine.createObject("Hills").addComponent<ns::MeshRenderer>(mesh, shared);
    for (int i = 0; i < 60; ++i)
        engine.frame(1.f / 60.f);
    EXPECT_NEAR(rend.material->mainTextureOffset.x, engine.time().time() * mover.scrollSpeed, 1e-5f);
    // The tolerance of 0.01 leaves room for one frame of scrolling, 0.5 / 60 = 0.0083, in how the
    // clock counts the first frame.
    EXPECT_NEAR(rend.material->mainTextureOffset.x, -0.5f, 0.01f);
    EXPECT_EQ(rend.material->mainTextureOffset.y, 0.f);
    EXPECT_EQ(rend.material->name, "Clouds");
    EXPECT_EQ(other.material->mainTextureOffset.x, 0.f);
}

// The orthographic size is half the visible height, so 6 means 12 units. A picture 4 units high
// then needs a y scale of 12 / 4 = 3, while x and z are set to 1.
TEST(NewBehaviourScript, StretchesThePictureToTheHeightTheMainCameraSees) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& camObj = engine.createObject("Main Camera");
    camObj.setTag("MainCamera");
    auto& cam = camObj.addComponent<ns::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 6.f;
    auto& backdrop = engine.createObject("Backdrop");
    // Starting away from 1 shows that x and z are reset. It also matters for y: a height measured
    // at this scale would be 12 and give a scale of 1 instead of 3.
    backdrop.transform().setLocalScale({3.f, 3.f, 3.f});
    // A picture 4 units high.
    ns::MeshBuilder b;
    b.box(ns::MeshPose{Vec3{}}, {2.f, 4.f, 0.01f}, ns::Color::white());
    auto& rend = backdrop.addComponent<ns::MeshRenderer>(b.build(), ns::makeMaterial("Backdrop"));
    backdrop.addComponent<ns::NewBehaviourScript>().sr = &rend;
    engine.frame(1.f / 60.f);
    const Vec3 s = backdrop.transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 1.f);
    EXPECT_NEAR(s.y, 2.f * 6.f / 4.f, 1e-4f);
    EXPECT_FLOAT_EQ(s.z, 1.f);
}

// Loads the scene once for each seed from 1 to 200 and counts how often the second figure of a
// pair is the one shown.
TEST(characterEnableScript, ShowsOneFigureOfEachPairEachWithAnEvenChance) {
    int second[3] = {0, 0, 0};
    const int runs = 200;
    for (int seed = 1; seed <= runs; ++seed) {
        ns::Engine engine(ns::Engine::Options{static_cast<std::uint64_t>(seed)});
        ns::app::GameSetup::install(engine);
        ns::ObjectId ids[6];
        // The builder captures ids by reference, which is fine because the scene is loaded within
        // the same pass of the loop, while the array still exists.
        engine.scenes().add("Station", [&](ns::Engine& e) {
            for (auto& id : ids)
                id = e.createObject("Figure").id();
            auto& c = e.createObject("People").addComponent<ns::characterEnableScript>();
            c.char1One = e.resolve(ids[0]);
            c.char1two = e.resolve(ids[1]);
            c.char2One = e.resolve(ids[2]);
            c.char2two = e.resolve(ids[3]);
            c.char3One = e.resolve(ids[4]);
            c.char3Two = e.resolve(ids[5]);
        });
        engine.scenes().loadSceneNow("Station");
        // Pair p sits at 2p and 2p + 1, so pair 1 is ids[2] and ids[3]. Exactly one of the two
        // must be active.
        for (int p = 0; p < 3; ++p) {
            const bool first = engine.resolve(ids[2 * p])->activeSelf();
            const bool other = engine.resolve(ids[2 * p + 1])->activeSelf();
            ASSERT_NE(first, other) << "seed " << seed << " pair " << p;
            second[p] += other;
        }
    }
    // With 200 runs the count must lie strictly between 70 and 130. An even chance gives 100 with
    // a standard deviation of about 7, so the limits are some four deviations away. Each pair is
    // checked by itself, so one that favours a side is not hidden by the others.
    for (int p = 0; p < 3; ++p) {
        EXPECT_GT(second[p], runs * 35 / 100) << "pair " << p;
        EXPECT_LT(second[p], runs * 65 / 100) << "pair " << p;
    }
}

// A half-filled image must put the object at x = 0.15. The starting x of 4 leaves no trace, so the
// position is set from the fill and not added to, while y and z stay as they were.
TEST(scrollscript, PlacesItsObjectAlongXByTheImageFill) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& bar = engine.createObject("Bar");
    auto& image = bar.addComponent<ns::Image>();
    image.setFillAmount(0.5f);
    auto& deco = engine.createObject("Train");
    deco.transform().setPosition({4.f, 2.f, -1.f});
    // The field takes the object that carries the Image, not the component itself.
    deco.addComponent<ns::scrollscript>().ScrollImage = &bar;
    engine.frame(1.f / 60.f);
    const Vec3 p = deco.transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.15f);
    EXPECT_FLOAT_EQ(p.y, 2.f);
    EXPECT_FLOAT_EQ(p.z, -1.f);
}

} // namespace
