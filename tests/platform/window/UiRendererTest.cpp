/*
 * Draws small UI scenes into an offscreen framebuffer and compares the pixels read back with
 * positions and colours worked out by hand. The texture set and the renderer are shared by the
 * whole suite, while each test gets a fresh engine. A test builds its canvases, elements or
 * overlays in an engine, lets the renderer draw it into a Target and samples the result. Pixels
 * count from the bottom-left corner, and on the usual 1280 x 800 target the canvas centre is (640,
 * 400).
 */
#include "UiGlTarget.h"

#include "platform/Registries.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayImage.h"
#include "platform/ui/OverlayText.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPictures.h"
#include "platform/window/TextureSet.h"
#include "platform/window/UiRenderer.h"

#include <climits>
#include <memory>
#include <stdexcept>

namespace {

using ns::Color;
using ns::Vec2;
using uitest::Rgba;

// Bounds of the lit pixels, both ends included, so a width is x1 - x0 + 1. The reversed starting
// values let the first lit pixel set all four sides. While count is 0 they mean nothing, so check
// empty() before using them.
struct Box {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    int count = 0;
    bool empty() const { return count == 0; }
};

// The pixels where the red channel is lit (white texts and red shapes on the black background).
Box ink(const uitest::Target& t, int x0 = 0, int y0 = 0, int x1 = INT_MAX, int y1 = INT_MAX) {
    Box b;
    // The search area leaves out its upper limits and is clamped to the target, so the INT_MAX
    // defaults cover the whole picture.
    for (int y = std::max(0, y0); y < std::min(t.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(t.width(), x1); ++x)
            if (t.at(x, y).r > 80) {
                // The threshold of 80 skips faint smoothed edges, and pure blue or green shapes
                // have no red, so neither counts as ink.
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
                ++b.count;
            }
    return b;
}

// Allows 3 steps of 255 per channel for rounding in blending. Alpha is not compared, although the
// expected values carry one.
void expectColour(const Rgba& got, const Rgba& want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 3) << where;
    EXPECT_NEAR(got.g, want.g, 3) << where;
    EXPECT_NEAR(got.b, want.b, 3) << where;
}

// Keeps the costly GL objects in static members for the whole suite and gives each test its own
// engine, screen and helpers for building scenes. On a 1280 x 800 target, the tests count one
// canvas unit as one pixel.
class UiDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // No failure is raised here: glContext() remembers its result, and SetUp() fails each test
        // with the stored message.
        if (!uitest::glContext(error)) return;
        textures_ = new ns::TextureSet(textureLog_);
        renderer_ = new ns::UiRenderer(*textures_);
    }
    static void TearDownTestSuite() {
        // The renderer was built on the texture set, so it goes first.
        delete renderer_;
        renderer_ = nullptr;
        delete textures_;
        textures_ = nullptr;
    }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(uitest::glContext(error)) << error;
        // Stops the test before draw() can use a null renderer.
        ASSERT_NE(renderer_, nullptr);
    }

    ns::GameObject& canvas(int sortingOrder = 0, float match = 0.f) {
        auto& o = engine.createObject("Canvas");
        o.addComponent<ns::RectTransform>();
        auto& c = o.addComponent<ns::Canvas>();
        c.sortingOrder = sortingOrder;
        c.matchWidthOrHeight = match;
        return o;
    }
    // An element with centre anchors and pivot at `pos` from the canvas centre.
    ns::RectTransform& rect(ns::GameObject& parent, Vec2 pos, Vec2 size) {
        auto& o = engine.createObject("Element", &parent);
        auto& rt = o.addComponent<ns::RectTransform>();
        // With both anchors at one point, sizeDelta is the element's full size.
        rt.sizeDelta = size;
        rt.setAnchoredPosition(pos);
        return rt;
    }
    ns::Image& image(ns::GameObject& parent, Vec2 pos, Vec2 size, Color c) {
        auto& img = rect(parent, pos, size).gameObject().addComponent<ns::Image>();
        img.color = c;
        return img;
    }
    ns::Text& text(ns::GameObject& parent, Vec2 pos, Vec2 size, const char* s, int fontSize, ns::TextAnchor a) {
        auto& t = rect(parent, pos, size).gameObject().addComponent<ns::Text>();
        t.text = s;
        t.fontSize = fontSize;
        t.alignment = a;
        return t;
    }
    // Draws the test's engine and returns the finished target with its pixels already read.
    // Calling it again after changing the scene gives a new, independent picture.
    std::unique_ptr<uitest::Target> draw(int w = 1280, int h = 800) {
        // The constructor binds the framebuffer, sets the viewport and clears to black, so it has
        // to run before the renderer.
        auto target = std::make_unique<uitest::Target>(w, h);
        renderer_->draw(engine, w, h);
        // read() takes its pixels from the framebuffer that is bound at that moment, so it follows
        // the drawing directly.
        target->read();
        return target;
    }

    static inline ns::Log textureLog_;
    static inline ns::TextureSet* textures_ = nullptr;
    static inline ns::UiRenderer* renderer_ = nullptr;
    ns::Engine engine;
    // Set up as a member initialiser so that the registries are installed after the engine exists,
    // and before the screen is added and the test body creates objects. The flag itself is not
    // used.
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    ns::Screen& screen = engine.addSystem<ns::Screen>(1280, 800);
};

TEST_F(UiDrawTest, ImageColourAndFillAmount) {
    ns::GameObject& root = canvas();
    // A plain image: its colour, exactly inside its rectangle (centre 640, 400; 200 x 100).
    image(root, {0.f, 0.f}, {200.f, 100.f}, {0.f, 0.f, 1.f, 1.f});
    // A half-filled bar, left to right, 400 x 40 at y 640.
    auto& bar = image(root, {0.f, 240.f}, {400.f, 40.f}, {0.f, 1.f, 0.f, 1.f});
    bar.type = ns::ImageType::Filled;
    bar.fillMethod = ns::FillMethod::Horizontal;
    // The bar covers x 440 to 840, so half of it ends at x = 640; the samples at 635 and 645 sit
    // on either side of that edge.
    bar.setFillAmount(0.5f);
    // Half transparent red over the black background.
    image(root, {-400.f, -250.f}, {100.f, 100.f}, {1.f, 0.f, 0.f, 0.5f});

    auto t = draw();
    expectColour(t->at(640, 400), {0, 0, 255, 255}, "plain image centre");
    // The image covers x 540 to 740 and y 350 to 450. This sample and the next two lie 5 pixels
    // inside or outside its edges.
    expectColour(t->at(545, 355), {0, 0, 255, 255}, "just inside its corner");
    expectColour(t->at(535, 400), {0, 0, 0, 255}, "just left of it");
    expectColour(t->at(640, 455), {0, 0, 0, 255}, "just above it");
    expectColour(t->at(450, 640), {0, 255, 0, 255}, "bar's filled half");
    expectColour(t->at(635, 640), {0, 255, 0, 255}, "just before the fill's end");
    expectColour(t->at(645, 640), {0, 0, 0, 255}, "just past the fill's end");
    expectColour(t->at(830, 640), {0, 0, 0, 255}, "bar's empty half");
    // Blending gives 255 * 0.5 = 127.5, which may round either way; the comparison's tolerance
    // takes both.
    expectColour(t->at(240, 150), {128, 0, 0, 255}, "half transparent red");
}

TEST_F(UiDrawTest, FillMethodsCoverTheirPart) {
    // One way of filling an image, with a point that must be painted and one that must stay black.
    // The meaning of `origin` depends on the method: 1 is the right edge for Horizontal but the
    // top edge for Vertical.
    struct Case {
        ns::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 filled, empty; // fractions of the image, from its bottom-left corner
    };
    // The points lie on either side of the fill's edge. In the first case 0.3 is filled from the
    // right, so the edge is at 0.7 of the width: 0.9 is painted and 0.6 is not.
    const Case cases[] = {
        {ns::FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {ns::FillMethod::Vertical, 0, true, 0.25f, {0.5f, 0.1f}, {0.5f, 0.4f}},
        {ns::FillMethod::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        // From the bottom, clockwise: a quarter is the bottom-left quadrant.
        {ns::FillMethod::Radial360, 0, true, 0.25f, {0.3f, 0.2f}, {0.7f, 0.2f}},
        {ns::FillMethod::Radial360, 0, false, 0.25f, {0.7f, 0.2f}, {0.3f, 0.2f}},
        // Three quarters from the top, clockwise: everything but the top-left quadrant.
        {ns::FillMethod::Radial360, 2, true, 0.75f, {0.3f, 0.2f}, {0.3f, 0.8f}},
        // From the bottom-left corner, clockwise: the half nearer the left edge comes first.
        {ns::FillMethod::Radial90, 0, true, 0.5f, {0.3f, 0.8f}, {0.8f, 0.3f}},
        {ns::FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.6f}, {0.8f, 0.6f}},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the previous case's image out of the picture.
        ns::Engine e;
        [[maybe_unused]] const bool registries = nstest::installRegistries(e);
        e.addSystem<ns::Screen>(1280, 800);
        auto& o = e.createObject("Canvas");
        o.addComponent<ns::RectTransform>();
        o.addComponent<ns::Canvas>();
        auto& el = e.createObject("Fill", &o);
        auto& rt = el.addComponent<ns::RectTransform>();
        rt.sizeDelta = {300.f, 300.f};
        rt.setAnchoredPosition({0.f, 0.f});
        auto& img = el.addComponent<ns::Image>();
        img.color = Color::red();
        img.type = ns::ImageType::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.setFillAmount(c.amount);
        uitest::Target t(1280, 800);
        renderer_->draw(e, 1280, 800);
        t.read();
        // Turns a fraction of the image into a pixel. The 300 x 300 image centred on (640, 400)
        // starts at (490, 250), so (0.9, 0.5) becomes (760, 400).
        auto px = [](Vec2 f) { return Vec2{490.f + 300.f * f.x, 250.f + 300.f * f.y}; };
        Vec2 in = px(c.filled), out = px(c.empty);
        // Names the failing case, as the checks below are the same for all of them.
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin));
        EXPECT_GT(t.at(static_cast<int>(in.x), static_cast<int>(in.y)).r, 250);
        EXPECT_LT(t.at(static_cast<int>(out.x), static_cast<int>(out.y)).r, 5);
    }
}

TEST_F(UiDrawTest, TextGlyphsStayInsideTheirRectangle) {
    ns::GameObject& root = canvas();
    text(root, {0.f, 0.f}, {300.f, 80.f}, "Next Stop 42", 32, ns::TextAnchor::MiddleCenter);
    auto t = draw();
    // The rectangle spans x 490..790, y 360..440.
    Box inside = ink(*t, 490, 360, 790, 440);
    EXPECT_GT(inside.count, 300) << "the glyphs are drawn";
    // Both counts use the same threshold, so equal numbers mean that no lit pixel lies outside the
    // rectangle.
    EXPECT_EQ(ink(*t).count, inside.count) << "no ink outside the text's rectangle";
    // Centred: the ink's middle is near the rectangle's middle, and the line is 32 px high or so.
    EXPECT_NEAR((inside.x0 + inside.x1) / 2, 640, 6);
    // The middle of the ink is not quite the middle of the line, since it depends on which letters
    // rise or hang; hence the 6 pixels of slack.
    EXPECT_NEAR((inside.y0 + inside.y1) / 2, 400, 6);
    EXPECT_GT(inside.y1 - inside.y0, 18);
    EXPECT_LT(inside.y1 - inside.y0, 34);
}

TEST_F(UiDrawTest, TextAlignmentPlacesTheBlockInItsRectangle) {
    // An anchor and the cell of a 3 x 3 grid over the rectangle where the text's middle must land.
    struct Case {
        ns::TextAnchor anchor;
        int column, row; // 0 left / bottom, 1 centre, 2 right / top
    };
    const Case cases[] = {{ns::TextAnchor::UpperLeft, 0, 2},    {ns::TextAnchor::UpperRight, 2, 2},
                          {ns::TextAnchor::MiddleCenter, 1, 1}, {ns::TextAnchor::LowerLeft, 0, 0},
                          {ns::TextAnchor::LowerCenter, 1, 0},  {ns::TextAnchor::MiddleRight, 2, 1}};
    for (const Case& c : cases) {
        ns::Engine e;
        [[maybe_unused]] const bool registries = nstest::installRegistries(e);
        e.addSystem<ns::Screen>(1280, 800);
        auto& o = e.createObject("Canvas");
        o.addComponent<ns::RectTransform>();
        o.addComponent<ns::Canvas>();
        auto& el = e.createObject("Label", &o);
        auto& rt = el.addComponent<ns::RectTransform>();
        rt.sizeDelta = {600.f, 300.f}; // x 340..940, y 250..550
        rt.setAnchoredPosition({0.f, 0.f});
        auto& txt = el.addComponent<ns::Text>();
        // Two capitals at size 40 are small beside a 200 x 100 cell, so the ink's middle falls
        // clearly into one cell.
        txt.text = "XP";
        txt.fontSize = 40;
        txt.alignment = c.anchor;
        uitest::Target t(1280, 800);
        renderer_->draw(e, 1280, 800);
        t.read();
        Box b = ink(t);
        SCOPED_TRACE("anchor " + std::to_string(static_cast<int>(c.anchor)));
        // An empty box has no usable bounds, so the test stops here if nothing was drawn.
        ASSERT_FALSE(b.empty());
        // This check is also needed for the divisions below: integer division rounds towards zero,
        // so a middle just left of the rectangle, such as 339, would still give column 0.
        EXPECT_TRUE(b.x0 >= 340 && b.x1 < 940 && b.y0 >= 250 && b.y1 < 550) << "inside the rectangle";
        // The ink's centre falls in the third of the rectangle the anchor names.
        int cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        // The 600 x 300 rectangle is cut into cells of 200 x 100. A middle at x = 640 gives (640 -
        // 340) / 200 = 1, the centre column.
        EXPECT_EQ((cx - 340) / 200, c.column) << "x " << cx;
        EXPECT_EQ((cy - 250) / 100, c.row) << "y " << cy;
    }
}

TEST_F(UiDrawTest, LongTextWrapsInsideItsWidthUnlessTold) {
    ns::GameObject& root = canvas();
    // x 540..740: the sentence is far wider than 200 px on one line.
    auto& wrapped =
        text(root, {0.f, 100.f}, {200.f, 200.f}, "Choose your way at the next junction", 24, ns::TextAnchor::UpperLeft);
    auto t = draw();
    Box b = ink(*t);
    // A glyph's edge may smear a pixel past the pen's start.
    EXPECT_GE(b.x0, 538);
    // The right-hand limit is the rectangle's own edge: lines must break before x = 740.
    EXPECT_LT(b.x1, 740);
    // One line at this size stays under 30 pixels high, as the unwrapped drawing below confirms,
    // so 60 cannot be reached without wrapping.
    EXPECT_GT(b.y1 - b.y0, 60) << "several lines";

    // Nothing else changes, so the second drawing must lay the same text out again and not reuse
    // the wrapped lines.
    wrapped.wrap = false;
    // The new target is drawn and read before the assignment destroys the old one, whose
    // destructor binds framebuffer 0.
    t = draw();
    b = ink(*t);
    EXPECT_GT(b.x1, 800) << "one line running out of the rectangle";
    EXPECT_LT(b.y1 - b.y0, 30);
}

TEST_F(UiDrawTest, CornerButtonStaysInItsCornerAtAnySize) {
    ns::GameObject& root = canvas(0, 0.5f);
    auto& o = engine.createObject("PauseButton", &root);
    auto& rt = o.addComponent<ns::RectTransform>();
    // Anchors and pivot all sit in the top-right corner, so the anchored position is the distance
    // from the screen's corner to the button's corner, and negative values move it inwards.
    rt.setAnchors({1.f, 1.f}, {1.f, 1.f});
    rt.pivot = {1.f, 1.f};
    rt.sizeDelta = {88.f, 88.f};
    o.addComponent<ns::Image>().color = Color::red();
    o.addComponent<ns::Button>();

    // The three sizes have different aspect ratios, so width and height would not scale alike if
    // each followed its own side.
    for (auto [w, h] : {std::pair{1280, 800}, std::pair{1920, 1080}, std::pair{800, 600}}) {
        // Resize the screen before placing the button, because its position is measured from
        // anchors that move with the canvas.
        screen.setSize(w, h);
        // What the HUD does when the screen changes: keep the place measured from the anchors.
        rt.setAnchoredPosition({-24.f, -24.f});
        auto t = draw(w, h);
        // Margins and size are in canvas units; this factor turns them into pixels of the current
        // screen.
        const float scale = root.getComponent<ns::Canvas>()->scaleFactor(screen);
        Box b = ink(*t);
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        // x1 is the last lit column, so the edge itself is x1 + 1. At a scale of 1 on a 1280 wide
        // screen that is 1280 - 24 = 1256, and the button starts at 1256 - 88 = 1168.
        EXPECT_NEAR(b.x1 + 1, w - 24.f * scale, 1.5f);
        EXPECT_NEAR(b.y1 + 1, h - 24.f * scale, 1.5f);
        EXPECT_NEAR(b.x1 - b.x0 + 1, 88.f * scale, 1.5f);
        EXPECT_NEAR(b.y1 - b.y0 + 1, 88.f * scale, 1.5f);
    }
}

TEST_F(UiDrawTest, DrawOrderAndWhatIsHidden) {
    // The higher sorting order draws on top, whatever the creation order.
    ns::GameObject& top = canvas(5);
    // Created after the other canvas but with a lower order, so drawing in creation order would
    // put its blue square on top of the red one.
    ns::GameObject& bottom = canvas(1);
    image(top, {-300.f, 0.f}, {100.f, 100.f}, Color::red());
    image(bottom, {-300.f, 0.f}, {100.f, 100.f}, {0.f, 0.f, 1.f, 1.f});
    // Later siblings draw over earlier ones.
    image(bottom, {0.f, 0.f}, {100.f, 100.f}, {0.f, 0.f, 1.f, 1.f});
    // Same canvas and same centre as the blue square before it, so creation order alone decides
    // which is on top.
    image(bottom, {0.f, 0.f}, {50.f, 50.f}, Color::red());
    // Hidden: an inactive object, a disabled image, a disabled canvas.
    image(bottom, {300.f, 0.f}, {100.f, 100.f}, Color::red()).gameObject().setActive(false);
    // Each hidden element has a place of its own where nothing else is drawn, so a black sample
    // there means it was skipped.
    image(bottom, {300.f, 200.f}, {100.f, 100.f}, Color::red()).setEnabled(false);
    ns::GameObject& off = canvas(9);
    image(off, {300.f, -200.f}, {100.f, 100.f}, Color::red());
    // The highest sorting order in the scene does not help a disabled canvas: its child image,
    // itself still enabled, is left out too.
    off.getComponent<ns::Canvas>()->setEnabled(false);
    // A button that cannot be pressed is greyed.
    auto& dim = image(bottom, {-300.f, 250.f}, {100.f, 100.f}, Color::white());
    dim.gameObject().addComponent<ns::Button>().interactable = false;

    auto t = draw();
    expectColour(t->at(340, 400), {255, 0, 0, 255}, "upper canvas over lower");
    expectColour(t->at(640, 400), {255, 0, 0, 255}, "later sibling on top");
    // The blue square covers x 590 to 690 and the red one 615 to 665, so x = 680 is in the blue
    // alone.
    expectColour(t->at(680, 400), {0, 0, 255, 255}, "earlier sibling around it");
    expectColour(t->at(940, 400), {0, 0, 0, 255}, "inactive object");
    expectColour(t->at(940, 600), {0, 0, 0, 255}, "disabled image");
    expectColour(t->at(940, 200), {0, 0, 0, 255}, "disabled canvas");
    // The image is white, so the grey comes entirely from the button's disabled look. The sample
    // is its centre: 640 - 300 and 400 + 250.
    expectColour(t->at(340, 650), {99, 99, 99, 255}, "non-interactable button");
}

TEST_F(UiDrawTest, AHeldButtonIsDrawnDarkerUntilLetGo) {
    // Pointer state and the event system are added here because the fixture's engine has neither,
    // and the button's held look depends on both.
    auto& input = engine.addSystem<ns::PointerInput>();
    engine.addSystem<ns::EventSystem>();
    ns::GameObject& root = canvas();
    auto& img = image(root, {0.f, 0.f}, {100.f, 100.f}, Color::white());
    img.gameObject().addComponent<ns::Button>();
    image(root, {300.f, 0.f}, {100.f, 100.f}, Color::white()).gameObject().addComponent<ns::Button>();

    input.mouseDown(0, {640.f, 400.f});
    // The event system hands the press to the button during a frame, so one has to run between the
    // input and the drawing.
    engine.frame(1.f / 60.f);
    auto t = draw();
    EXPECT_LT(t->at(640, 400).r, 200) << "held";
    // A second button under no pointer stays white, which shows that the darker tint belongs to
    // the pressed button and not to all of them.
    EXPECT_GT(t->at(940, 400).r, 250) << "the other button";
    input.mouseUp(0, {640.f, 400.f});
    // The release needs a frame of its own in the same way before the button is drawn normally
    // again.
    engine.frame(1.f / 60.f);
    t = draw();
    EXPECT_GT(t->at(640, 400).r, 250) << "let go";
}

TEST_F(UiDrawTest, OverlaysDrawOverCanvasesByDepth) {
    // Even a canvas with a high sorting order must end up beneath the overlays.
    ns::GameObject& root = canvas(100);
    image(root, {0.f, 0.f}, {400.f, 400.f}, {0.f, 0.f, 1.f, 1.f});
    // Viewport units: the centre of the screen, a 100 x 100 pixel square around it.
    auto& a = engine.createObject("Low");
    a.transform().setPosition({0.5f, 0.5f, 1.f});
    auto& low = a.addComponent<ns::OverlayImage>();
    low.color = {0.f, 1.f, 0.f, 1.f};
    // An offset and a size in pixels, counted from the viewport point: from (640, 400) this covers
    // x 590 to 690 and y 350 to 450.
    low.pixelInset = {-50.f, -50.f, 100.f, 100.f};
    auto& b = engine.createObject("High");
    b.transform().setPosition({0.5f, 0.5f, 2.f});
    auto& high = b.addComponent<ns::OverlayImage>();
    high.color = Color::red();
    // No offset here, so the square covers x 640 to 690 and y 400 to 450, the upper-right quarter
    // of Low. Both share that quarter, and High wins with z 2 over 1.
    high.pixelInset = {0.f, 0.f, 50.f, 50.f};
    auto& c = engine.createObject("Label");
    c.transform().setPosition({0.1f, 0.9f, 0.f});
    auto& label = c.addComponent<ns::OverlayText>();
    label.text = "FPS 60";
    label.fontSize = 20;
    label.anchor = ns::TextAnchor::UpperLeft;

    auto t = draw();
    // Left of and below the centre there is Low but not High, so this sample tests an overlay
    // against the canvas alone.
    expectColour(t->at(620, 380), {0, 255, 0, 255}, "overlay over the canvas");
    expectColour(t->at(660, 420), {255, 0, 0, 255}, "higher z on top");
    expectColour(t->at(640, 500), {0, 0, 255, 255}, "canvas around the overlays");
    // The overlay text hangs below and right of its point (128, 720).
    Box txt = ink(*t, 0, 600, 400, 800);
    // The search area stops at x = 400, which keeps High's red square out of the text's ink.
    ASSERT_FALSE(txt.empty());
    EXPECT_GE(txt.x0, 128);
    EXPECT_LE(txt.y1, 720);
    // With its top at 720, one line of size 20 cannot reach down to 690.
    EXPECT_GT(txt.y0, 690);
}

TEST_F(UiDrawTest, MissingFontFileIsNamed) {
    // The other fonts keep their default paths, so the message has to be about the bold one.
    ns::UiRenderer::Fonts fonts;
    fonts.bold = "/nonexistent/fonts/Missing-Bold.ttf";
    try {
        ns::UiRenderer r(*textures_, fonts);
        FAIL() << "constructed without its font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/Missing-Bold.ttf"), std::string::npos) << e.what();
    }
}

// A picture the game hands over: left half red, right half green.
std::vector<ns::UiPictures::Picture> paintHalves() {
    // After the name come the width, the height and the sliced border, which is 0 here because the
    // picture is simply stretched. Four RGBA bytes per pixel follow, row by row, so 4 x 2 pixels
    // make 32 bytes.
    ns::UiPictures::Picture p{"test_halves", 4, 2, 0, {}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            p.rgba.insert(p.rgba.end(), {std::uint8_t(x < 2 ? 255 : 0), std::uint8_t(x < 2 ? 0 : 255), 0, 255});
    return {p};
}

TEST_F(UiDrawTest, ImagesDrawThePicturesTheEngineIsHanded) {
    ns::GameObject& root = canvas();
    // White leaves the picture's own colours unchanged, and until the picture is known it is the
    // plain colour to look for.
    image(root, {0.f, 0.f}, {200.f, 100.f}, Color::white()).sprite = "test_halves";
    // Not handed over yet: an unknown sprite draws as its plain colour.
    auto before = draw();
    expectColour(before->at(560, 400), {255, 255, 255, 255}, "unknown picture");
    // Added after a first drawing on purpose: the renderer must pick up a picture that arrives
    // later, not keep treating the name as unknown.
    ns::UiPictures::of(engine).add(&paintHalves);
    auto t = draw();
    // The 4 x 2 picture is stretched over x 540 to 740, so its red half ends at 640; 560 and 720
    // lie well away from the blend between the halves.
    expectColour(t->at(560, 400), {255, 0, 0, 255}, "the picture's left half");
    expectColour(t->at(720, 400), {0, 255, 0, 255}, "the picture's right half");
    expectColour(t->at(500, 400), {0, 0, 0, 255}, "beside the image");
}

// A sliced picture whose every row is the same: two clear columns at each side, red between.
std::vector<ns::UiPictures::Picture> paintFramed() {
    // The border of 24 on each side leaves 64 - 2 * 24 = 16 rows and columns in the middle, the
    // part that stretches or shrinks.
    ns::UiPictures::Picture p{"test_framed", 64, 64, 24, {}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Columns 0, 1, 62 and 63 are clear. Red and alpha share one value, so those columns
            // are fully transparent and not merely black.
            const std::uint8_t v = x >= 2 && x < 62 ? 255 : 0;
            p.rgba.insert(p.rgba.end(), {v, 0, 0, v});
        }
    return {p};
}

TEST_F(UiDrawTest, ASlicedImageShorterThanItsPictureKeepsItsSidesWhereTheCornersHaveThem) {
    // 56 high: the 16 painted middle rows are drawn on 8, the case of the result screens' small buttons, whose
    // straight sides stood out past the rounded corners as grey nubs.
    ns::GameObject& root = canvas();
    // Covers x 540 to 740 and y 372 to 428. With corners of 24 at both ends, 56 - 48 = 8 rows are
    // left for the middle, y 396 to 404.
    auto& img = image(root, {0.f, 0.f}, {200.f, 56.f}, Color::white());
    img.sprite = "test_framed";
    img.type = ns::ImageType::Sliced;
    ns::UiPictures::of(engine).add(&paintFramed);
    auto t = draw();
    // Two rows from the lower corners, three from the squeezed middle and two from the upper
    // corners. As the picture's rows are all alike, each of them must show the same sides.
    for (int y : {372, 385, 398, 400, 402, 415, 427}) {
        const std::string row = "row " + std::to_string(y);
        // The clear columns keep their width of 2 pixels, so they are 540 and 541 on the left and
        // 738 and 739 on the right. If the middle rows were scaled differently from the corners,
        // red would show here at y 398 to 402.
        EXPECT_LT(t->at(541, y).r, 20) << row << ": the clear side column";
        EXPECT_LT(t->at(738, y).r, 20) << row << ": the clear side column on the right";
        EXPECT_GT(t->at(545, y).r, 230) << row << ": inside";
    }
}

} // namespace
