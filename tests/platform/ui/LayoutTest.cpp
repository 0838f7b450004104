/*
 * Checks where UI rectangles land on screen: canvas scaling, anchors and pivots, nested and scaled
 * transforms, canvases seen through a camera, and overlay elements placed by viewport fraction.
 * Each test sets layout values, asks for the resulting screen rectangle or point, and compares it
 * with numbers worked out by hand. Screen coordinates start at the bottom left.
 */
#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/OverlayImage.h"
#include "platform/ui/OverlayText.h"

#include <cmath>

namespace {

using ns::Rect;
using ns::Vec2;

// The default tolerance is a hundredth of a pixel. Results that pass through a camera projection
// need a looser one.
void expectRect(const Rect& got, const Rect& want, float tol = 1e-2f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.width, want.width, tol);
    EXPECT_NEAR(got.height, want.height, tol);
}

TEST_F(UiFixture, ScalerAndAnchorsAtReferenceAndOtherSizes) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // 1920 x 1080: width ratio 1.5, height ratio 1.35; a half blend is their geometric mean.
    const Case cases[] = {{1280, 800, 0.f, 1.f},
                          {1920, 1080, 0.f, 1.5f},
                          {1920, 1080, 1.f, 1.35f},
                          {1920, 1080, 0.5f, std::sqrt(1.5f * 1.35f)},
                          {640, 400, 0.3f, 0.5f}};
    // Match 0 follows the width ratio and 1 the height ratio. At 640 x 400 both ratios are 0.5, so
    // the blend of 0.3 makes no difference.
    for (const Case& c : cases) {
        // Each case needs its own screen size, so it builds its own engine and leaves the
        // fixture's alone.
        ns::Engine e;
        nstest::installRegistries(e);
        auto& scr = e.addSystem<ns::Screen>(c.w, c.h);
        auto& canvasObj = e.createObject("Canvas");
        canvasObj.addComponent<ns::RectTransform>();
        auto& canvas = canvasObj.addComponent<ns::Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(scr), c.scale, 1e-4f);

        // 88 x 88 button anchored at the top-right corner, pivot at its own top-right, 10 units in.
        auto& btn = e.createObject("Btn", &canvasObj).addComponent<ns::RectTransform>();
        btn.setAnchors({1, 1}, {1, 1});
        btn.pivot = {1, 1};
        btn.sizeDelta = {88, 88};
        btn.setAnchoredPosition({-10, -10});
        float s = c.scale;
        // The lower-left corner is 10 + 88 = 98 units in from the top right. At 1920 wide and
        // scale 1.5 that is 1920 - 147 = 1773.
        expectRect(btn.screenRect(scr), {c.w - 98 * s, c.h - 98 * s, 88 * s, 88 * s});

        // A bar stretched across the bottom, 40 units tall, 20 units margin each side.
        auto& bar = e.createObject("Bar", &canvasObj).addComponent<ns::RectTransform>();
        bar.setAnchors({0, 0}, {1, 0});
        bar.pivot = {0.5f, 0};
        // Across stretched anchors the size is an offset from the parent's width, so -40 leaves 20
        // units on each side.
        bar.sizeDelta = {-40, 40};
        bar.setAnchoredPosition({0, 0});
        expectRect(bar.screenRect(scr), {20 * s, 0, c.w - 40 * s, 40 * s});
        EXPECT_NEAR(bar.anchoredPosition().x, 0.f, 1e-4f);
    }
}

TEST_F(UiFixture, NestedRectsAndTransformScaleMoveTheHitArea) {
    auto& canvas = makeCanvas();
    auto& panel = makeRect("Panel", canvas.gameObject(), {100, 0}, {400, 200});
    auto& child = makeRect("Child", panel.gameObject(), {0, 0}, {50, 50});
    child.setAnchors({0, 0}, {0, 0});
    child.pivot = {0, 0};
    child.setAnchoredPosition({10, 20});
    // Panel centre at (740, 400): its bottom-left at (540, 300).
    expectRect(child.screenRect(screen), {550, 320, 50, 50});
    // Scaling the panel about its pivot (a tween would) scales the child with it.
    panel.transform().setLocalScale({2, 1, 1});
    // The panel's left edge lies 200 from its pivot at 740. Doubled, that is 340, and the child's
    // offset of 10 becomes 20, giving 360. The vertical scale is 1, so y and height stay.
    expectRect(child.screenRect(screen), {740 - 400 + 20, 320, 100, 50});
    EXPECT_TRUE(child.containsScreenPoint({370, 330}, screen));
    EXPECT_FALSE(child.containsScreenPoint({470, 330}, screen));
}

TEST_F(UiFixture, CameraSpaceCanvasMapsCornersThroughItsCamera) {
    auto& camObj = engine.createObject("UICam");
    auto& cam = camObj.addComponent<ns::Camera>();
    // An off-centre, rotated camera makes sure the corners really go through its projection.
    camObj.transform().setPosition({5, 1, -3});
    camObj.transform().setEulerAngles({10, 30, 0});
    auto& canvas = makeCanvas();
    canvas.renderMode = ns::CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    canvas.planeDistance = 12.f;
    auto& strip = makeRect("Strip", canvas.gameObject(), {-300, -250}, {400, 100});
    // The same layout as an overlay would give.
    expectRect(strip.screenRect(screen), {640 - 300 - 200, 400 - 250 - 50, 400, 100}, 0.1f);
    // (340, 150) is the centre of the strip, and local points are measured from its pivot, so the
    // result is near zero.
    auto local = strip.screenPointToLocalPoint({340, 150}, screen);
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 0.f, 0.05f);
    EXPECT_NEAR(local->y, 0.f, 0.05f);
}

TEST_F(UiFixture, FillAmountClamps) {
    auto& img = makeImage("Bar", makeCanvas().gameObject(), {0, 0}, {10, 10});
    // NaN compares false with everything and can slip through a plain clamp, so it has its own
    // case and must become 0.
    const struct { float in, out; } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.f}, {1.7f, 1.f}, {NAN, 0.f}, {1.f, 1.f}};
    for (auto c : cases) {
        img.setFillAmount(c.in);
        EXPECT_EQ(img.fillAmount(), c.out) << c.in;
    }
}

TEST_F(UiFixture, OverlayElementsPlacedInViewportUnitsSizedInPixels) {
    auto& obj = engine.createObject("cam");
    auto& img = obj.addComponent<ns::OverlayImage>();
    obj.transform().setPosition({0.893f, 0.7025f, 0});
    ns::Screen big(1920, 1080);
    // An 88 x 88 element from a 1280 x 800 layout becomes 132 x 118.8, because each axis is scaled
    // by its own ratio.
    img.pixelInset = {0, 0, 88.f / 1280 * 1920, 88.f / 800 * 1080};
    expectRect(img.screenRect(big), {0.893f * 1920, 0.7025f * 1080, 132.f, 118.8f});
    // Five pixels inside the left edge hits and five outside misses, so position and size are both
    // taken from the screen passed in.
    EXPECT_TRUE(img.hitTest({0.893f * 1920 + 5, 0.7025f * 1080 + 5}, big));
    EXPECT_FALSE(img.hitTest({0.893f * 1920 - 5, 0.7025f * 1080 + 5}, big));
    img.setEnabled(false);
    EXPECT_FALSE(img.hitTest({0.893f * 1920 + 5, 0.7025f * 1080 + 5}, big));

    auto& txt = engine.createObject("fps").addComponent<ns::OverlayText>();
    txt.transform().setPosition({0.5f, 0.25f, 0});
    txt.pixelOffset = {12, -4};
    Vec2 p = txt.screenPosition(screen);
    // 0.5 * 1280 + 12 = 652 and 0.25 * 800 - 4 = 196: the offset is added in pixels after the
    // viewport fraction is scaled.
    EXPECT_FLOAT_EQ(p.x, 652.f);
    EXPECT_FLOAT_EQ(p.y, 196.f);
}

} // namespace
