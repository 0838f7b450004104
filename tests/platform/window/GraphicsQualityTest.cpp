// What the graphics quality changes in a picture: the sun's shadow of a box on the ground (high) against a
// blob shadow only (low), and smooth against stair-stepped rail edges: smoothed after drawing (high) or by
// soft lines laid over them (low).
#include "WindowFixture.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftLines.h"
#include "platform/window/GraphicsQuality.h"

#include <tuple>

namespace nstest {
namespace {

using ns::Color;
using ns::GraphicsQuality;
using ns::Vec3;

using GraphicsQualityTest = WindowTest;

// Weighs the channels as the eye does: full green alone gives 0.7152, full blue only 0.0722. The
// weights add up to 1, so white gives 1.
float luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(GraphicsQualities, StoredValuesNamesAndTheRenderersDefault) {
    // These numbers are what saved settings hold, so changing one would change the meaning of
    // settings already stored.
    EXPECT_EQ(ns::GraphicsQualities::fromStored(1), GraphicsQuality::High);
    EXPECT_EQ(ns::GraphicsQualities::fromStored(0), GraphicsQuality::Low);
    // A number that stands for no quality gives an empty result, not a fallback; the caller has to
    // choose one.
    EXPECT_FALSE(ns::GraphicsQualities::fromStored(2));
    EXPECT_EQ(ns::GraphicsQualities::parse("high"), GraphicsQuality::High);
    EXPECT_EQ(ns::GraphicsQualities::parse("low"), GraphicsQuality::Low);
    // Names are matched with their case, so a capital letter is enough to be refused.
    EXPECT_FALSE(ns::GraphicsQualities::parse("High"));
    // The default is chosen from the driver's renderer string: the two software renderers get low
    // quality, the graphics card high.
    EXPECT_EQ(ns::GraphicsQualities::defaultFor("llvmpipe (LLVM 15.0.6, 256 bits)"), GraphicsQuality::Low);
    EXPECT_EQ(ns::GraphicsQualities::defaultFor("Software Rasterizer"), GraphicsQuality::Low);
    EXPECT_EQ(ns::GraphicsQualities::defaultFor("AMD Radeon RX 6600 (radeonsi, navi23)"), GraphicsQuality::High);
}

TEST_F(GraphicsQualityTest, TheSunsShadowDarkensTheGroundBesideACasterOnlyAtHighQuality) {
    auto& screen = engine.addSystem<ns::Screen>();
    // worldToScreenPoint works in the screen's size, so it must equal the picture's size or
    // pixelAt would read the wrong place.
    screen.setSize(kWidth, kHeight);
    auto& rs = ns::RenderSettings::of(engine);
    rs.ambientLight = {0.3f, 0.3f, 0.3f, 1.f};
    // The light travels down and along +X at 45 degrees: a box 2 m up throws its shadow 2 m to its right.
    ns::GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({45.f, 90.f, 0.f});
    rs.sun = sun.id();
    rs.sunIntensity = 1.f;
    ns::GameObject& ground = engine.createObject("Ground");
    // The ground receives the shadow and casts none, which leaves the box as the one caster in the
    // scene.
    ground
        .addComponent<ns::MeshRenderer>(ns::MeshBuilder("ground").quad({}, 60.f, 60.f, Color::white()).build(),
                                        ns::makeMaterial("ground", {0.6f, 0.8f, 0.5f, 1.f}))
        .castShadows = false;
    addBox("Caster", {0.f, 2.f, 10.f}, {0.9f, 0.2f, 0.2f, 1.f}, {1.5f, 1.5f, 1.5f});
    ns::Camera& cam = addCamera({0.f, 9.f, 0.f}, {0.f, 0.f, 1.f, 1.f}, ns::Quat::euler(38.f, 0.f, 0.f));

    // Screen points count y upwards and screenshot rows run down from the top, hence the flip: a
    // point at y 0 is read from row kHeight - 1.
    auto pixelAt = [&](const ns::Screenshot& s, const Vec3& world) {
        const Vec3 p = cam.worldToScreenPoint(world, screen);
        return s.pixel(int(p.x), kHeight - 1 - int(p.y));
    };
    // The box is 1.5 m wide with its centre 2 m up, so its shadow runs from x 0.5 to 3.5 and the
    // point at x 2 lies in the middle. The open point lies on the side the light comes from.
    const Vec3 inShadow{2.f, 0.f, 10.f}, open{-3.f, 0.f, 10.f};
    renderer_->setQuality(GraphicsQuality::High);
    const ns::Screenshot high = draw();
    renderer_->setQuality(GraphicsQuality::Low);
    const ns::Screenshot low = draw();
    EXPECT_GT(renderer_->stats().drawCalls, 0);
    // The margin of 0.15 asks for a shadow that is plainly visible, not a rounding difference.
    EXPECT_LT(luminance(pixelAt(high, inShadow)), luminance(pixelAt(high, open)) - 0.15f)
        << pixelAt(high, inShadow) << " against " << pixelAt(high, open);
    // No blob is set up here, so at low quality both points are equally lit ground.
    EXPECT_NEAR(luminance(pixelAt(low, inShadow)), luminance(pixelAt(low, open)), 0.03f)
        << pixelAt(low, inShadow) << " against " << pixelAt(low, open);
    // Ties the two pictures together: the unshadowed ground must keep its brightness, so the
    // contrast at high quality comes from the shadow alone.
    EXPECT_NEAR(luminance(pixelAt(high, open)), luminance(pixelAt(low, open)), 0.03f) << "the lit ground changed";
}

TEST_F(GraphicsQualityTest, BlobShadowsShowOnlyWithoutTheShadowMap) {
    auto& rs = ns::RenderSettings::of(engine);
    rs.ambientLight = Color::white();
    ns::GameObject& blob = engine.createObject("Blob");
    // The camera, 4 m above the blob and tilted 50 degrees down, looks at z = 4 / tan 50, about
    // 3.4. The blob spans z 3 to 7, so the centre pixel falls on it.
    blob.transform().setPosition({0.f, -1.f, 5.f});
    auto& r = blob.addComponent<ns::MeshRenderer>(ns::MeshBuilder("blob").quad({}, 4.f, 4.f, Color::white()).build(),
                                                  ns::makeMaterial("blob", {0.f, 0.f, 0.f, 0.5f}));
    r.transparent = true;
    // This flag is what leaves the renderer out at high quality; the background then shows through
    // unchanged.
    r.blobShadow = true;
    addCamera({0.f, 3.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, ns::Quat::euler(50.f, 0.f, 0.f));
    renderer_->setQuality(GraphicsQuality::High);
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), Color::white(), 0.02f);
    renderer_->setQuality(GraphicsQuality::Low);
    // Black at alpha 0.5 over the white background: 0.5 * 0 + 0.5 * 1 = 0.5 in each channel.
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), Color(0.5f, 0.5f, 0.5f, 1.f), 0.03f);
}

TEST_F(GraphicsQualityTest, RailEdgesTakeIntermediateColoursOnlyAtHighQuality) {
    // A dark rail running away from the camera over a pale bed: its two long edges cross the pixel rows at a
    // slant, a stair step on every row unless the edges are smoothed.
    const Color bed{0.9f, 0.9f, 0.85f, 1.f}, rail{0.1f, 0.1f, 0.12f, 1.f};
    addBox("Rail", {0.4f, -1.f, 12.f}, rail, {0.3f, 0.3f, 20.f});
    addCamera({0.f, 0.f, 0.f}, bed, ns::Quat::euler(5.f, -4.f, 0.f));
    // Counts pixels that match neither the bed nor the rail. With two flat colours in the scene,
    // such a pixel can only be a blend at an edge.
    auto intermediate = [&](const ns::Screenshot& s) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color c = s.pixel(x, y);
                if (!near(c, bed, 0.06f) && !near(c, rail, 0.06f)) ++n;
            }
        return n;
    };
    renderer_->setQuality(GraphicsQuality::Low);
    const ns::Screenshot low = draw();
    renderer_->setQuality(GraphicsQuality::High);
    const ns::Screenshot high = draw();
    int railPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (near(low.pixel(x, y), rail, 0.06f)) ++railPixels;
    // Without enough rail in the picture the zero below would hold for an empty view too.
    ASSERT_GT(railPixels, 100) << "the rail is not in view";
    // No soft line is laid over this rail, so low quality leaves its edges hard.
    EXPECT_EQ(intermediate(low), 0);
    EXPECT_GT(intermediate(high), 40);
}

TEST_F(GraphicsQualityTest, SoftLinesSmoothARailAndKeepItWholeFarOffOnlyAtLowQuality) {
    // A thin dark rail running 40 m away from the camera over a pale bed: a few pixels wide near, a tenth of
    // one far off, where its pixels fall only on some rows. A soft line lies along its top.
    auto& screen = engine.addSystem<ns::Screen>();
    screen.setSize(kWidth, kHeight);
    const Color bed{0.9f, 0.9f, 0.85f, 1.f}, rail{0.1f, 0.1f, 0.12f, 1.f};
    const Vec3 nearEnd{0.4f, -0.95f, 2.f}, farEnd{0.4f, -0.95f, 42.f};
    // The rail is 0.02 m high around y -0.96, so its top is at -0.95, where both ends of the line
    // lie. The line's 0.05 is half the rail's width of 0.1.
    addBox("Rail", {0.4f, -0.96f, 22.f}, rail, {0.1f, 0.02f, 40.f});
    ns::Mesh lineMesh("rail line");
    ns::SoftLines::add(lineMesh, {nearEnd, farEnd}, 0.05f, Color::white());
    ns::GameObject& line = engine.createObject("RailLine");
    auto& lineRenderer =
        line.addComponent<ns::MeshRenderer>(std::make_shared<ns::Mesh>(lineMesh), ns::makeMaterial("rail line", rail));
    lineRenderer.softLines = true;
    ns::Camera& cam = addCamera({0.f, 0.f, 0.f}, bed, ns::Quat::euler(5.f, -4.f, 0.f));

    auto intermediate = [&](const ns::Screenshot& s) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!near(s.pixel(x, y), bed, 0.06f) && !near(s.pixel(x, y), rail, 0.06f)) ++n;
        return n;
    };
    // Rows between the rail's ends (screenshot rows run from the top) with no pixel of it at all.
    const int top = kHeight - 1 - int(cam.worldToScreenPoint(farEnd, screen).y) + 2;
    // The far end is higher in the picture and so has the smaller row number. Two rows are trimmed
    // at each end, so a row the rail only partly reaches is not taken for a gap.
    const int bottom = kHeight - 1 - int(cam.worldToScreenPoint(nearEnd, screen).y) - 2;
    ASSERT_GT(bottom - top, 10) << "the rail does not run across the picture";
    // Counts rows where the rail has vanished. The range is cut to the picture because an end of
    // the rail may project outside it.
    auto gaps = [&](const ns::Screenshot& s) {
        int n = 0;
        for (int y = std::max(top, 0); y <= std::min(bottom, kHeight - 1); ++y) {
            bool seen = false;
            // The tolerance is tighter than in intermediate so that a faint trace counts as rail:
            // a tenth of a pixel covered turns the bed's 0.9 into 0.82, well outside 0.03.
            for (int x = 0; x < kWidth && !seen; ++x)
                seen = !near(s.pixel(x, y), bed, 0.03f);
            if (!seen) ++n;
        }
        return n;
    };

    renderer_->setQuality(GraphicsQuality::Low);
    // The same scene is drawn without and with the line, so the differences checked below come
    // from the line.
    lineRenderer.setEnabled(false);
    const ns::Screenshot plain = draw();
    lineRenderer.setEnabled(true);
    const ns::Screenshot soft = draw();
    EXPECT_EQ(intermediate(plain), 0);
    EXPECT_GT(intermediate(soft), 40) << "the rail's edges are not smoothed";
    EXPECT_GT(gaps(plain), 0) << "the plain rail is whole: the test shows nothing";
    EXPECT_EQ(gaps(soft), 0) << "the rail breaks up into dashes far off";

    // At high quality the picture is smoothed after drawing and the line is left out.
    renderer_->setQuality(GraphicsQuality::High);
    const ns::Screenshot high = draw();
    lineRenderer.setEnabled(false);
    const ns::Screenshot highPlain = draw();
    int differ = 0;
    // A tolerance of zero asks for identical pixels: an enabled soft line may leave no trace at
    // all here.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!near(high.pixel(x, y), highPlain.pixel(x, y), 0.f)) ++differ;
    EXPECT_EQ(differ, 0) << "the soft line was drawn at high quality";
}

TEST_F(GraphicsQualityTest, SnowSettlesOnASoftLineFacingUpButNotOnOneLitFromTheSide) {
    // Two dark lines side by side across the view in falling snow: a rail's top takes it, a wire does not.
    auto& rs = ns::RenderSettings::of(engine);
    rs.ambientLight = Color::white();
    rs.snowCover = 1.f;
    const Color dark{0.1f, 0.1f, 0.1f, 1.f}, sky{0.3f, 0.4f, 0.8f, 1.f};
    // The lines have the same colour and width and differ in height and tilt; the tilt decides
    // whether snow settles.
    for (const auto& [name, y, tilt] :
         {std::tuple{"Top", 0.3f, 0.f}, std::tuple{"Wire", -0.3f, ns::SoftLines::kSideways}}) {
        ns::Mesh m(name);
        ns::SoftLines::add(m, {{-3.f, y, 5.f}, {3.f, y, 5.f}}, 0.06f, Color::white(), tilt);
        auto& r = engine.createObject(name).addComponent<ns::MeshRenderer>(std::make_shared<ns::Mesh>(m),
                                                                           ns::makeMaterial(name, dark));
        r.softLines = true;
    }
    ns::Camera& cam = addCamera({0.f, 0.f, 0.f}, sky);
    auto& screen = engine.addSystem<ns::Screen>();
    screen.setSize(kWidth, kHeight);
    // Soft lines are drawn at low quality and left out at high, so this scene needs low.
    renderer_->setQuality(GraphicsQuality::Low);
    const ns::Screenshot s = draw();
    auto at = [&](const Vec3& world) {
        const Vec3 p = cam.worldToScreenPoint(world, screen);
        return s.pixel(int(p.x), kHeight - 1 - int(p.y));
    };
    // The sky's luminance is about 0.41, between the two limits, so a line that is not drawn at
    // all fails either check. The dark line itself is 0.1, and snow has to lift it above 0.8.
    EXPECT_GT(luminance(at({0.f, 0.3f, 5.f})), 0.8f) << at({0.f, 0.3f, 5.f});
    EXPECT_LT(luminance(at({0.f, -0.3f, 5.f})), 0.2f) << at({0.f, -0.3f, 5.f});
}

TEST_F(GraphicsQualityTest, OnlyTilingTexturesAreFilteredAnisotropicallyAndOnlyAtHighQuality) {
    // Without one of these extensions the parameter read below is not a valid query.
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
        !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        GTEST_SKIP() << "the driver has no anisotropic filtering";
    const std::vector<std::uint8_t> px(4 * 4 * 4, 200);
    textures_->add("tiles", 4, 4, px.data(), ns::TextureSet::Options{true, true});
    // The two textures have the same pixels and differ in the first option alone, the one that
    // makes a texture tile.
    textures_->add("sprite", 4, 4, px.data(), ns::TextureSet::Options{false, true});
    auto anisotropy = [&](const char* name) {
        glBindTexture(GL_TEXTURE_2D, textures_->find(name));
        GLfloat a = 0.f;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &a);
        return a;
    };
    // Both textures were added before this call, so the new quality has to reach textures that
    // already exist.
    renderer_->setQuality(GraphicsQuality::High);
    // In OpenGL 1 means no anisotropic filtering. The exact value above that depends on the
    // driver, so the test asks just for more than 1.
    EXPECT_GT(anisotropy("tiles"), 1.f);
    EXPECT_EQ(anisotropy("sprite"), 1.f) << "a sprite or a sky faces the view";
    EXPECT_EQ(anisotropy("sky"), 1.f);
    renderer_->setQuality(GraphicsQuality::Low);
    // Going back to low has to undo the setting on the texture, not merely stop applying it to new
    // ones.
    EXPECT_EQ(anisotropy("tiles"), 1.f);
}

} // namespace
} // namespace nstest
