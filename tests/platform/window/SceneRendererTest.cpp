/*
 * Draws small scenes with the real renderer and checks the picture by reading single pixels. A
 * test places a camera and some objects, calls draw() and compares the colours at chosen points
 * with a small tolerance; many scenes put the object at z 5 before a camera at the origin, so the
 * centre pixel tells whether it was drawn. Where a point lies off the centre, its pixel is worked
 * out from the 60 degree view. Several tests change the scene and draw again, which also checks
 * that the renderer picks up the change. Log counts and renderer statistics cover what a picture
 * cannot show, such as repeated warnings or uploads.
 */
#include "WindowFixture.h"

#include "platform/core/GameObject.h"

#include <vector>

namespace nstest {
namespace {

using ns::Color;
using ns::Vec3;

// Each of these differs from the others by a full step in two channels, so the tolerances used
// here cannot take one for another.
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};

using SceneRendererTest = WindowTest;

TEST_F(SceneRendererTest, BoxInFrontOfTheCameraIsDrawnInItsColourOverTheBackground) {
    addCamera({0.f, 0.f, 0.f}, kBlue);
    addBox("Box", {0.f, 0.f, 5.f}, kRed);
    ns::Screenshot shot = draw();
    EXPECT_PRED3(near, shot.pixel(kWidth / 2, kHeight / 2), kRed, 0.02f) << shot.pixel(kWidth / 2, kHeight / 2);
    EXPECT_PRED3(near, shot.pixel(2, 2), kBlue, 0.02f) << shot.pixel(2, 2);
    EXPECT_PRED3(near, shot.pixel(kWidth - 3, kHeight - 3), kBlue, 0.02f);
    // A unit box at 5 m under a 60 degree view covers about a fifth of the height: square on screen.
    int top = -1, bottom = -1, left = -1, right = -1;
    // The first matching row sets top and each match sets bottom, as the comma keeps both
    // assignments under the if. Matches in rows 50 to 70 give top 50, bottom 70 and a height of
    // 21.
    for (int y = 0; y < kHeight; ++y)
        if (near(shot.pixel(kWidth / 2, y), kRed)) (top < 0 ? top : bottom) = y, bottom = y;
    for (int x = 0; x < kWidth; ++x)
        if (near(shot.pixel(x, kHeight / 2), kRed)) (left < 0 ? left : right) = x, right = x;
    const int h = bottom - top + 1, w = right - left + 1;
    // At 5 m the view is 2 * 5 * tan 30 = 5.77 m high, so 1 m takes 0.173 of the height. The front
    // face stands at 4.5 m and looks slightly larger, 0.192, which is part of what the slack of 3
    // pixels is for.
    EXPECT_NEAR(h, kHeight * 0.2f / std::tan(30.f * ns::kDeg2Rad) / 2.f * 1.f, 3) << "height " << h;
    EXPECT_NEAR(w, h, 2) << "a square box looks " << w << " x " << h << " pixels";
}

TEST_F(SceneRendererTest, UpIsUpAndRightIsRight) {
    addCamera({0.f, 0.f, 0.f}, kBlue);
    addBox("High", {0.f, 1.2f, 5.f}, kRed, {0.5f, 0.5f, 0.5f});
    addBox("Right", {2.f, 0.f, 5.f}, kGreen, {0.5f, 0.5f, 0.5f});
    ns::Screenshot shot = draw();
    // Image rows run from the top of the screen.
    EXPECT_PRED3(near, shot.pixel(kWidth / 2, kHeight / 2 - 24), kRed, 0.02f);
    EXPECT_PRED3(near, shot.pixel(kWidth / 2, kHeight / 2 + 24), kBlue, 0.02f);
    EXPECT_PRED3(near, shot.pixel(kWidth / 2 + 40, kHeight / 2), kGreen, 0.02f);
    EXPECT_PRED3(near, shot.pixel(kWidth / 2 - 40, kHeight / 2), kBlue, 0.02f);
}

TEST_F(SceneRendererTest, ASurfaceSeenFromBehindIsNotDrawn) {
    // A ground patch faces +Y: seen from above it shows, from below it does not.
    ns::GameObject& ground = engine.createObject("Ground");
    ground.addComponent<ns::MeshRenderer>(ns::MeshBuilder("quad").quad({}, 4.f, 4.f, Color::white()).build(),
                                          ns::makeMaterial("ground", kRed));
    ns::Camera& cam = addCamera({0.f, 3.f, 0.f}, kBlue, ns::Quat::euler(90.f, 0.f, 0.f));
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kRed, 0.02f);
    // The same patch is now seen from 3 m below. Only the camera moved, so the missing red is due
    // to the side it looks at.
    cam.transform().setPosition({0.f, -3.f, 0.f});
    cam.transform().setRotation(ns::Quat::euler(-90.f, 0.f, 0.f));
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kBlue, 0.02f);
}

TEST_F(SceneRendererTest, HiddenRenderersAreNotDrawn) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*hide)(ns::MeshRenderer&);
    };
    const Case cases[] = {
        {"disabled renderer", [](ns::MeshRenderer& r) { r.setEnabled(false); }},
        {"inactive object", [](ns::MeshRenderer& r) { r.gameObject().setActive(false); }},
        {"inactive parent",
         [](ns::MeshRenderer& r) {
             // The box itself stays active and enabled here; it must vanish through its parent
             // alone.
             ns::GameObject& parent = r.engine().createObject("Parent");
             r.transform().setParent(&parent.transform());
             parent.setActive(false);
         }},
    };
    addCamera({0.f, 0.f, 0.f}, kBlue);
    for (const Case& c : cases) {
        ns::MeshRenderer& box = addBox(c.what, {0.f, 0.f, 5.f}, kRed);
        // The box has to be visible first, or the blue after hiding it would prove nothing.
        ASSERT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kRed, 0.02f) << c.what;
        c.hide(box);
        EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kBlue, 0.02f) << c.what;
        // In the last case the box hangs under a new parent, so the root is destroyed and takes
        // both away. In the others the box is its own root.
        engine.destroy(box.transform().root().gameObject());
        engine.frame(0.f);
    }
}

TEST_F(SceneRendererTest, ChildrenFollowTheirParentsPose) {
    addCamera({0.f, 0.f, 0.f}, kBlue);
    ns::GameObject& parent = engine.createObject("Parent");
    parent.transform().setPosition({0.f, 0.f, 5.f});
    parent.transform().setRotation(ns::Quat::euler(0.f, 90.f, 0.f));
    parent.transform().setLocalScale({2.f, 2.f, 2.f});
    ns::MeshRenderer& child = addBox("Child", {}, kRed, {0.25f, 0.25f, 0.25f});
    child.transform().setParent(&parent.transform(), false);
    // Local +Z of a parent turned 90 degrees about Y is world +X; scaled twice, 0.8 local is 1.6 m.
    child.transform().setLocalPosition({0.f, 0.f, 0.8f});
    ns::Screenshot shot = draw();
    // The parent has no renderer and the child is only 0.5 m wide around x 1.6, so the centre
    // stays empty. A child that ignored its parent's turn would be drawn here.
    EXPECT_PRED3(near, shot.pixel(kWidth / 2, kHeight / 2), kBlue, 0.02f);
    // 1.6 m right at 5 m: x = 0.5 + 1.6 / (5 tan30 * 1.6) / 2 of the width.
    const float aspect = static_cast<float>(kWidth) / kHeight;
    // With an aspect of 1.6 this is 0.5 + 0.173, about 0.67 of the width.
    const int x = static_cast<int>((0.5f + 1.6f / (5.f * std::tan(30.f * ns::kDeg2Rad) * aspect) * 0.5f) * kWidth);
    EXPECT_PRED3(near, shot.pixel(x, kHeight / 2), kRed, 0.02f) << "at x " << x;
}

TEST_F(SceneRendererTest, TextureOffsetMovesTheTexture) {
    // Left half red, right half blue; a quad showing the texture once across the view.
    const std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
    textures_->add("halves", 2, 1, px.data(), ns::TextureSet::Options{true, false});
    ns::Mesh mesh("panel");
    mesh.positions = {{-2.f, -2.f, 0.f}, {-2.f, 2.f, 0.f}, {2.f, 2.f, 0.f}, {2.f, -2.f, 0.f}};
    mesh.uvs = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    mesh.normals.assign(4, {0.f, 0.f, -1.f});
    // Both triangles run clockwise as the camera sees them, the side that is drawn; the reverse
    // order would leave the panel out.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    auto material = ns::makeMaterial("panel");
    material->mainTexture = "halves";
    ns::GameObject& o = engine.createObject("Panel");
    o.transform().setPosition({0.f, 0.f, 3.f});
    o.addComponent<ns::MeshRenderer>(std::make_shared<ns::Mesh>(mesh), material);
    addCamera({0.f, 0.f, 0.f}, kGreen);

    // Ten pixels either side of the middle, where u is a little under and a little over 0.5.
    const int leftX = kWidth / 2 - 10, rightX = kWidth / 2 + 10;
    ns::Screenshot plain = draw();
    EXPECT_PRED3(near, plain.pixel(leftX, kHeight / 2), kRed, 0.02f);
    EXPECT_PRED3(near, plain.pixel(rightX, kHeight / 2), kBlue, 0.02f);
    // The left point moves to just under 1, which is blue. The right one passes 1 and reads red
    // again, so this also needs the texture to repeat. The material is changed in place between
    // the draws, with no call to announce it.
    material->mainTextureOffset = {0.5f, 0.f};
    ns::Screenshot moved = draw();
    EXPECT_PRED3(near, moved.pixel(leftX, kHeight / 2), kBlue, 0.02f);
    EXPECT_PRED3(near, moved.pixel(rightX, kHeight / 2), kRed, 0.02f);
}

TEST_F(SceneRendererTest, UnknownTextureIsLoggedOnceAndDrawnUntextured) {
    addCamera({0.f, 0.f, 0.f}, kBlue);
    addBox("Box", {0.f, 0.f, 5.f}, kRed).material->mainTexture = "no such texture";
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kRed, 0.02f);
    // The second draw meets the same unknown name; a warning given on each frame would make the
    // count 2.
    draw();
    EXPECT_EQ(engine.log().count("no such texture"), 1u);
}

TEST_F(SceneRendererTest, FogTurnsFarObjectsTowardTheFogColour) {
    const Color fog{0.6f, 0.2f, 0.6f, 1.f};
    auto& rs = ns::RenderSettings::of(engine);
    rs.fogColor = fog;
    rs.fogDensity = 0.01f;
    addCamera({0.f, 0.f, 0.f}, kBlue);
    addBox("Near", {-0.6f, 0.f, 4.f}, Color::white(), {0.4f, 0.4f, 0.4f});
    addBox("Far", {30.f, 0.f, 200.f}, Color::white(), {20.f, 20.f, 20.f});
    // Both boxes have the same ratio of sideways distance to depth, 0.6 / 4 = 30 / 200 = 0.15, so
    // they appear equally far from the centre on opposite sides. Their sizes match on screen too,
    // and distance is what sets them apart.
    const int nearX = kWidth / 2 - static_cast<int>(0.6f / (4.f * std::tan(30.f * ns::kDeg2Rad) * 1.6f) * kWidth / 2);
    const int farX = kWidth / 2 + static_cast<int>(30.f / (200.f * std::tan(30.f * ns::kDeg2Rad) * 1.6f) * kWidth / 2);

    // The picture without fog shows that both boxes are in view and white before the fog is
    // judged.
    rs.fog = false;
    ns::Screenshot clear = draw();
    EXPECT_PRED3(near, clear.pixel(nearX, kHeight / 2), Color::white(), 0.02f);
    EXPECT_PRED3(near, clear.pixel(farX, kHeight / 2), Color::white(), 0.02f);

    rs.fog = true;
    ns::Screenshot foggy = draw();
    // exp(-(0.01 * 4)^2) keeps the near box white; at about 200 m only exp(-4) of the white is left.
    EXPECT_PRED3(near, foggy.pixel(nearX, kHeight / 2), Color::white(), 0.02f);
    // With 0.018 of the white left, green is 0.2 + 0.8 * 0.018, about 0.21, within the tolerance
    // of the fog's 0.2.
    EXPECT_PRED3(near, foggy.pixel(farX, kHeight / 2), fog, 0.03f) << foggy.pixel(farX, kHeight / 2);
}

TEST_F(SceneRendererTest, TheSunLightsSurfacesFacingIt) {
    auto& rs = ns::RenderSettings::of(engine);
    rs.ambientLight = {0.2f, 0.2f, 0.2f, 1.f};
    rs.sunIntensity = 1.f;
    rs.sunColor = {0.5f, 0.5f, 0.5f, 1.f};
    ns::GameObject& sun = engine.createObject("Sun");
    rs.sun = sun.id();
    addCamera({0.f, 0.f, 0.f}, kBlue);
    addBox("Box", {0.f, 0.f, 5.f}, Color::white());
    // Light travelling along +Z, the way the camera looks, hits the face the camera sees.
    sun.transform().setRotation(ns::Quat::identity());
    // Ambient 0.2 plus sun 0.5 on a white face met head on gives 0.7. The extra parentheses keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), (Color{0.7f, 0.7f, 0.7f}), 0.02f);
    sun.transform().setRotation(ns::Quat::euler(0.f, 180.f, 0.f));
    // The light now comes from behind the box. The visible face gets nothing from it, and nothing
    // is subtracted either: the ambient 0.2 remains.
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), (Color{0.2f, 0.2f, 0.2f}), 0.02f);
    rs.sun = {};
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), (Color{0.2f, 0.2f, 0.2f}), 0.02f);
}

TEST_F(SceneRendererTest, CamerasDrawIntoTheirViewportsInDepthOrder) {
    ns::Camera& full = addCamera({0.f, 0.f, 0.f}, kRed);
    ns::Camera& half = addCamera({0.f, 0.f, 0.f}, kGreen);
    // The rectangle is in fractions of the screen: it starts halfway across and takes the right
    // half at full height.
    half.rect = {0.5f, 0.f, 0.5f, 1.f};
    full.depth = 0.f;
    half.depth = 1.f;
    ns::Screenshot shot = draw();
    // The left half lies outside the second camera's rectangle, so its clear must not reach there.
    EXPECT_PRED3(near, shot.pixel(kWidth / 4, kHeight / 2), kRed, 0.02f);
    EXPECT_PRED3(near, shot.pixel(kWidth * 3 / 4, kHeight / 2), kGreen, 0.02f);
    // Drawn first, the half-screen camera is covered by the full one.
    half.depth = -1.f;
    EXPECT_PRED3(near, draw().pixel(kWidth * 3 / 4, kHeight / 2), kRed, 0.02f);
    // A camera that only clears depth draws its objects over what is there.
    half.depth = 1.f;
    half.clearFlags = ns::CameraClearFlags::Depth;
    addBox("Box", {0.f, 0.f, 5.f}, kBlue, {20.f, 20.f, 1.f});
    // Both cameras would see the box, so the full one is turned away. The blue on the right can
    // then come only from the half-screen camera.
    full.transform().setRotation(ns::Quat::euler(0.f, 180.f, 0.f));
    ns::Screenshot overlaid = draw();
    EXPECT_PRED3(near, overlaid.pixel(kWidth / 4, kHeight / 2), kRed, 0.02f);
    EXPECT_PRED3(near, overlaid.pixel(kWidth * 3 / 4, kHeight / 2), kBlue, 0.02f);
    EXPECT_EQ(renderer_->stats().cameras, 2);
}

TEST_F(SceneRendererTest, TransparentRenderersBlendOverOpaqueOnes) {
    addCamera({0.f, 0.f, 0.f}, kBlue);
    addBox("Wall", {0.f, 0.f, 8.f}, kRed, {10.f, 10.f, 1.f});
    // Nearer, but drawn after the wall whatever the order they were made in.
    ns::MeshRenderer& glass = addBox("Glass", {0.f, 0.f, 4.f}, {0.f, 1.f, 0.f, 0.5f});
    glass.transparent = true;
    // Green at alpha 0.5 over red gives 0.5 * green + 0.5 * red. Blue in the result would mean
    // that the glass was blended with the background before the wall was there.
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), (Color{0.5f, 0.5f, 0.f}), 0.02f);
}

TEST_F(SceneRendererTest, SkyboxByNameAndTheBackgroundWhenItIsUnknown) {
    auto sky = ns::makeMaterial("TestSky", Color::white());
    sky->mainTexture = "TestSkyGradient";
    // The colours run from straight down over the horizon to straight up, as the three views below
    // confirm.
    textures_->addGradient("TestSkyGradient", kRed, kGreen, kBlue);
    renderer_->addSkybox(sky);
    ns::Camera& cam = addCamera({0.f, 0.f, 0.f}, Color::black());
    cam.clearFlags = ns::CameraClearFlags::Skybox;
    auto& rs = ns::RenderSettings::of(engine);

    rs.skybox = "TestSky";
    cam.transform().setRotation(ns::Quat::euler(-90.f, 0.f, 0.f)); // straight up
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kBlue, 0.05f);
    cam.transform().setRotation(ns::Quat::euler(90.f, 0.f, 0.f)); // straight down
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kRed, 0.05f);
    cam.transform().setRotation(ns::Quat::identity());
    // The horizon's texels are blended with the bands either side of it.
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kGreen, 0.12f);

    // An unknown sky name falls back to the camera's background colour, and two draws leave one
    // line in the log.
    rs.skybox = "Missing";
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), Color::black(), 0.02f);
    draw();
    EXPECT_EQ(engine.log().count("skybox 'Missing'"), 1u);

    // Without a texture the sky is graded from its colour: that colour straight up, paler towards the
    // horizon. A texture nobody added reads as white, leaving the colour flat.
    auto plain = ns::makeMaterial("PlainSky", kBlue);
    renderer_->addSkybox(plain);
    rs.skybox = "PlainSky";
    cam.transform().setRotation(ns::Quat::euler(-90.f, 0.f, 0.f));
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kBlue, 0.05f);
    cam.transform().setRotation(ns::Quat::identity());
    // The sky's own blue has no red in it, so red above 0.4 shows the paling at the horizon.
    EXPECT_GT(draw().pixel(kWidth / 2, kHeight / 2).r, 0.4f);
    // The material was registered earlier and is changed here through the same pointer; the next
    // draw has to follow it. The view is still on the horizon, which was pale a moment ago and
    // must now be plain blue.
    plain->mainTexture = "NoSuchGradient";
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kBlue, 0.02f);
    EXPECT_EQ(engine.log().count("texture 'NoSuchGradient'"), 1u);
    // A camera clearing to a solid colour never shows the sky.
    rs.skybox = "TestSky";
    cam.clearFlags = ns::CameraClearFlags::SolidColor;
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), Color::black(), 0.02f);
}

// With a ground declared under the scene the sky is drawn first over only the rows the ground leaves it;
// the picture must be the one the sky tested against every pixel gives, the ground's far edge included.
TEST_F(SceneRendererTest, TheSkyLeftOutUnderADeclaredGroundChangesNoPixel) {
    auto sky = ns::makeMaterial("TestSky", Color::white());
    sky->mainTexture = "TestSkyGradient";
    textures_->addGradient("TestSkyGradient", kRed, kGreen, kBlue);
    renderer_->addSkybox(sky);
    auto& rs = ns::RenderSettings::of(engine);
    rs.skybox = "TestSky";
    ns::GameObject& ground = engine.createObject("Ground");
    ground.addComponent<ns::MeshRenderer>(ns::MeshBuilder("plain").quad({}, 6000.f, 6000.f, Color::white()).build(),
                                          ns::makeMaterial("ground", Color{0.5f, 0.4f, 0.3f, 1.f}));
    // The tower rises to 120 m, well above the horizon, so the test also covers an object standing
    // in front of a sky that was drawn before it.
    addBox("Tower", {0.f, 60.f, 300.f}, Color{0.9f, 0.9f, 0.2f, 1.f}, {20.f, 120.f, 20.f});
    ns::Camera& cam = addCamera({0.f, 4.f, 0.f}, Color::black());
    cam.clearFlags = ns::CameraClearFlags::Skybox;
    // The far plane cuts the ground off at 1000 m, before the horizon. From 150 m up that edge
    // lies about 8.5 degrees below the horizon, and the sky has to fill the strip between.
    cam.farClipPlane = 1000.f;
    // This repeats the quad above: 6000 m around the origin is -3000 to 3000 on both axes, at
    // height 0. The two must agree, since the sky is left out where the declaration promises
    // ground.
    const ns::RenderSettings::Ground declared{true, 0.f, -3000.f, 3000.f, -3000.f, 3000.f};

    struct Pose {
        const char* what;
        Vec3 at;
        Vec3 euler;
        bool skyFirst; // the ground covers what the camera sees below the sky
    };
    // In the last two poses the ground cannot stand in for the sky: from below its face is not
    // drawn, and from x 2500 its edge is 500 m away, nearer than the far plane.
    const Pose poses[] = {
        {"level, 4 m up", {0.f, 4.f, 0.f}, {0.f, 0.f, 0.f}, true},
        {"tilted down and rolled", {0.f, 4.f, 0.f}, {12.f, 30.f, 25.f}, true},
        {"high up, the ground's far edge well below the horizon", {0.f, 150.f, 0.f}, {5.f, 0.f, 0.f}, true},
        {"upside down", {0.f, 4.f, 0.f}, {0.f, 0.f, 180.f}, true},
        {"under the ground", {0.f, -2.f, 0.f}, {-5.f, 0.f, 0.f}, false},
        {"near the ground's edge", {2500.f, 4.f, 0.f}, {0.f, 90.f, 0.f}, false},
    };
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.what);
        cam.transform().setPosition(p.at);
        cam.transform().setRotation(ns::Quat::euler(p.euler.x, p.euler.y, p.euler.z));
        // With no ground declared the sky is tested over the whole grid; this picture is the
        // reference.
        rs.ground = {};
        const ns::Screenshot tested = draw();
        EXPECT_EQ(renderer_->stats().skyRows, ns::SceneRenderer::skyGridRows());
        EXPECT_EQ(renderer_->stats().skyRowsFirst, 0);
        rs.ground = declared;
        const ns::Screenshot first = draw();
        if (p.skyFirst) {
            // More than none and fewer than the full grid: some rows must be drawn early and some
            // must really be saved.
            EXPECT_GT(renderer_->stats().skyRowsFirst, 0);
            EXPECT_LT(renderer_->stats().skyRowsFirst, ns::SceneRenderer::skyGridRows());
        } else {
            EXPECT_EQ(renderer_->stats().skyRowsFirst, 0);
        }
        // When the sky goes first, no rows may follow later, so the total equals the early rows.
        // Otherwise the full grid is drawn.
        EXPECT_EQ(renderer_->stats().skyRows, p.skyFirst ? renderer_->stats().skyRowsFirst
                                                         : ns::SceneRenderer::skyGridRows());
        int differ = 0;
        for (std::size_t i = 0; i < tested.pixels().size(); ++i)
            differ += tested.pixels()[i] != first.pixels()[i];
        // The pixels are compared exactly, as a gap of one row at the ground's far edge would
        // otherwise slip through.
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(SceneRendererTest, MeshesUploadOncePerRevision) {
    addCamera({0.f, 0.f, 0.f}, kBlue);
    ns::MeshRenderer& box = addBox("Box", {0.f, 0.f, 5.f}, kRed);
    ns::MeshRenderer& twin = addBox("Twin", {3.f, 0.f, 5.f}, kRed);
    // Both renderers now share one mesh, so two draws of two objects must still cost a single
    // upload.
    twin.mesh = box.mesh;
    draw();
    draw();
    EXPECT_EQ(renderer_->meshes().uploads(), 1u);
    // Moved out of the view by an edit: the new geometry is drawn.
    for (ns::Vec3& p : box.mesh->positions)
        p.y += 10.f;
    // Writing to the positions does not by itself announce a change; this call does. The shared
    // mesh then goes up once more, not once for each renderer.
    box.mesh->markChanged();
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kBlue, 0.02f);
    EXPECT_EQ(renderer_->meshes().uploads(), 2u);
}

TEST_F(SceneRendererTest, AMalformedMeshIsLoggedOnceAndSkipped) {
    addCamera({0.f, 0.f, 0.f}, kBlue);
    addBox("Good", {0.f, 0.f, 5.f}, kRed);
    ns::MeshRenderer& bad = addBox("Bad", {0.f, 0.f, 4.f}, kGreen);
    // Three indices are added so that the list still makes whole triangles; what is wrong is 9999,
    // far beyond the box's vertices.
    bad.mesh->indices.push_back(9999);
    bad.mesh->indices.push_back(0);
    bad.mesh->indices.push_back(1);
    // The bad box stands nearer and would cover the good one in green. Red shows that it was
    // skipped and that the rest of the scene was still drawn.
    EXPECT_PRED3(near, draw().pixel(kWidth / 2, kHeight / 2), kRed, 0.02f);
    draw();
    EXPECT_EQ(engine.log().count("renderer on \"Bad\" is not drawn"), 1u);
}

} // namespace
} // namespace nstest
